# The WebAssembly build, configured through emscripten's toolchain (emcmake). One build folder
# serves every web front end: the libraries are compiled once with the same flags, and each front
# end only adds its own link options (the node simulator, the page).

# The game throws and catches (content errors, preference files), so exceptions stay on, in
# WebAssembly's own form: less than half the code of the JavaScript form.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# clang 14 warns at every coroutine that it finds the traits in std::experimental, which is all
# that libc++ 13 has (engine/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Emscripten's JavaScript passes run on node and need Debian's node modules (acorn) at every link.
set(RAILVEX_NODE_MODULES /usr/share/nodejs CACHE PATH "Where the node modules emscripten's linker needs are")
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${RAILVEX_NODE_MODULES})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${RAILVEX_NODE_MODULES})

# The header-only libraries come from the host's packages. Only their own folders are put on the
# include path, never the host's /usr/include, whose C library headers are not emscripten's.
set(RAILVEX_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(library nlohmann glm)
  find_path(host_${library}_dir ${library} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT host_${library}_dir)
    message(FATAL_ERROR "The web build needs the host's ${library} headers: run scripts/install-deps")
  endif()
  file(MAKE_DIRECTORY ${RAILVEX_HOST_HEADERS})
  file(CREATE_LINK ${host_${library}_dir}/${library} ${RAILVEX_HOST_HEADERS}/${library} SYMBOLIC)
endforeach()
set(GLM_INCLUDE_DIR ${RAILVEX_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${RAILVEX_HOST_HEADERS})
find_path(RAILVEX_STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
