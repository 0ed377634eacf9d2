# A folder is a room: each library is every .cpp under its folders, so adding a file needs no CMake edit.

# tierlands_library(NAME [DIRS dir...] [EXCLUDE regex] [LINK target...])
# Builds a static library from the .cpp files under DIRS (relative to the current source dir). A library with
# no sources yet becomes an interface library, so the targets that link it still configure.
# A room's code sees only its own folders and those of the rooms it links: each library publishes an include
# tree of links to its own folders under build/rooms/NAME, so including a room it may not use fails the build.
# Every library is also written to build/rooms.txt, which the room test reads.
# What differs between the platforms sits in a room's desktop/ and web/ subfolders: a build takes the one of its
# own platform (web/ in a browser build, desktop/ otherwise) and leaves the other out.
function(tierlands_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;LINK" ${ARGN})
  set(sources)
  set(tree ${CMAKE_BINARY_DIR}/rooms/${name})
  file(MAKE_DIRECTORY ${tree})
  set(description "ROOM ${name}\n")
  foreach(dir IN LISTS ARG_DIRS)
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE folder)
    string(REGEX REPLACE "/$" "" folder "${folder}")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(APPEND sources ${found})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${folder})
    cmake_path(GET relative PARENT_PATH parent)
    file(MAKE_DIRECTORY ${tree}/${parent})
    file(CREATE_LINK ${folder} ${tree}/${relative} SYMBOLIC)  # a folder that does not exist yet links ahead
    string(APPEND description "DIR ${relative}\n")
  endforeach()
  foreach(linked IN LISTS ARG_LINK)
    string(APPEND description "USES ${linked}\n")
  endforeach()
  set_property(GLOBAL APPEND_STRING PROPERTY TIERLANDS_ROOMS "${description}")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/desktop/[^/]*$")
  else()
    list(FILTER sources EXCLUDE REGEX "/web/[^/]*$")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${tree})
    target_link_libraries(${name} PUBLIC ${ARG_LINK})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${tree})
    target_link_libraries(${name} INTERFACE ${ARG_LINK})
  endif()
endfunction()

# Writes build/rooms.txt: every library's folders and the libraries it links, for the room test.
function(tierlands_write_rooms)
  get_property(rooms GLOBAL PROPERTY TIERLANDS_ROOMS)
  file(WRITE ${CMAKE_BINARY_DIR}/rooms.txt "${rooms}")
endfunction()

# tierlands_test(NAME DIR dir LINK target...)
# One GoogleTest executable for every test file under DIR; each test is registered with CTest by name.
# Tests stand outside the rooms: they see the whole source tree.
function(tierlands_test name)
  cmake_parse_arguments(ARG "" "DIR" "LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TIERLANDS_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    TIERLANDS_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TIERLANDS_TESTING=1")
endfunction()
