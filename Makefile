# The two commands of the README, and a few helpers.
JOBS ?= $(shell nproc)
LEVEL ?= 1
# ON turns a missing package of the desktop or its window tests into a configure error (CI).
RAILVEX_REQUIRE_ALL ?= OFF
PREFIX ?= /usr/local

.PHONY: test play bench install package fuzz soak deps clean web-sim web serve-web

deps:
	@scripts/install-deps

# The tests also build railvex-sim for node in build/web-sim and compare it with the native one,
# and the Release railvex-sim in build/release, which plays the bot's tests of every level.
test: deps build/release/build.ninja
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAILVEX_SANITIZE=ON -DRAILVEX_REQUIRE_ALL=$(RAILVEX_REQUIRE_ALL) \
	  -DRAILVEX_WEB_SIM_DIR=$(CURDIR)/build/web-sim -DRAILVEX_RELEASE_DIR=$(CURDIR)/build/release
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

# Installs the Release build under PREFIX (DESTDIR in front of it when staging a package).
install: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# A .deb of the same files under /usr, in build/release.
package: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	cd build/release && cpack -G DEB

# libFuzzer targets built with clang, each run for FUZZ_SECONDS on its corpus.
FUZZ_SECONDS ?= 30
fuzz:
	@scripts/install-deps fuzz
	@scripts/fuzz $(FUZZ_SECONDS)

# One simulator process plays SOAK_RUNS runs, under the sanitizers and in Release.
SOAK_RUNS ?= 500
soak: deps build/release/build.ninja
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRAILVEX_SANITIZE=ON
	cmake --build build/test -j $(JOBS) --target railvex-sim
	cmake --build build/release -j $(JOBS) --target railvex-sim
	@scripts/soak build/test build/release $(SOAK_RUNS)

clean:
	rm -rf build

# railvex-sim for node, built with emscripten into the web build folder that the page shares.
web-sim: deps
	JOBS=$(JOBS) scripts/build-web-sim build/web-sim

# The game's page in build/web, built in the same web build folder; its icons are drawn by the
# native railvex-icon of the Release build.
web: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target railvex-icon
	RAILVEX_ICON=build/release/bin/railvex-icon JOBS=$(JOBS) scripts/build-web build/web build/web-sim

# Serves the page on this machine only: http://127.0.0.1:8080/
serve-web: web
	python3 -m http.server --bind 127.0.0.1 --directory build/web 8080
