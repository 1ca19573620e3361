# The two commands of the README, and a few helpers.
JOBS ?= $(shell nproc)
LEVEL ?= 1

.PHONY: test play bench deps clean

deps:
	@scripts/install-deps

test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAILVEX_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)

build/release/build.ninja: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release

play: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@scripts/play build/release

bench: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@scripts/run-benchmarks build/release

clean:
	rm -rf build
