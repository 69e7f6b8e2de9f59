# merger: every .cpp of merger/ and its layer folders (CMakeLists.txt names
# them) but the tests and main. merger_tests: their *_test.cpp.
# pigeon: the program, at the top of the build folder.
set(merger_globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
foreach(layer journal run screen reading naming review settings merge)
  list(APPEND merger_globs ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
endforeach()
file(GLOB merger_files CONFIGURE_DEPENDS ${merger_globs})
set(merger_sources ${merger_files})
list(FILTER merger_sources EXCLUDE REGEX "(_test|/pigeon_main)\\.cpp$")
add_library(merger STATIC ${merger_sources})
target_link_libraries(merger PUBLIC merger_console table platform_pc platform_dos)

add_executable(pigeon ${CMAKE_CURRENT_SOURCE_DIR}/pigeon_main.cpp)
target_link_libraries(pigeon PRIVATE merger platform_terminal)

set(merger_tests ${merger_files})
list(FILTER merger_tests INCLUDE REGEX "_test\\.cpp$")
if(merger_tests)
  add_unit_tests(merger_tests SOURCES ${merger_tests} LIBS merger testing_support)
endif()
