# The browser build (./tierlands web, through emcmake): Debian's emscripten compiles the game's client, and
# the libraries it needs come from scripts/web-deps, built from Debian's own sources into the prefix given as
# TIERLANDS_WEB_DEPS. No server, no tests: those stay on the desktop build.
if(NOT TIERLANDS_WEB_DEPS)
  message(FATAL_ERROR "the web build needs -DTIERLANDS_WEB_DEPS=PREFIX (the libraries scripts/web-deps built)")
endif()
set(TIERLANDS_TESTS OFF)
list(PREPEND CMAKE_FIND_ROOT_PATH ${TIERLANDS_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${TIERLANDS_WEB_DEPS})
# SDL2_mixer's static library reads OGG Vorbis through libvorbisfile, which needs libogg beside it.
set(vorbisfile_LINK_LIBRARIES ${TIERLANDS_WEB_DEPS}/lib/libogg.a CACHE STRING "what libvorbisfile needs")

# RapidJSON is header-only: the build machine's headers serve the browser build as they are, seen through a
# folder of their own (the rest of /usr/include is the desktop's C library, not the browser's).
find_path(RAPIDJSON_HOST_DIR rapidjson/document.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/rapidjson-include)
file(CREATE_LINK ${RAPIDJSON_HOST_DIR}/rapidjson ${CMAKE_BINARY_DIR}/rapidjson-include/rapidjson SYMBOLIC)
add_library(rapidjson_headers INTERFACE)
target_include_directories(rapidjson_headers SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/rapidjson-include)
target_compile_definitions(rapidjson_headers INTERFACE RAPIDJSON_HAS_STDSTRING=1)
# RapidJSON's iterators compare in a way clang reads as ambiguous under C++20 (GCC does not warn of it).
add_compile_options(-Wno-ambiguous-reversed-operator)
# Its libc++ 14 has coroutines only as std::experimental (base/coroutine.h), which clang 14 calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The browser gives the game one thread; the rooms that link Threads::Threads on the desktop link nothing here.
add_library(Threads::Threads INTERFACE IMPORTED)
