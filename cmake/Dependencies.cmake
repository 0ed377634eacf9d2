# Every library comes from a Debian package; ./tierlands installs the missing ones before configuring.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(RapidJSON REQUIRED)
if(TIERLANDS_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(TIERLANDS_BENCH)
  find_package(benchmark REQUIRED)
endif()

# RapidJSON is header-only; one target carries its include path and the settings we build it with.
add_library(rapidjson_headers INTERFACE)
target_include_directories(rapidjson_headers SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
# std::string support for readers and writers; SSE4.2 scanning of whitespace where the CPU has it.
target_compile_definitions(rapidjson_headers INTERFACE RAPIDJSON_HAS_STDSTRING=1)
