# merger: pigeon's start-up, options, reader, naming, merge run and review;
# every merger/*.cpp but the tests and main. merger_tests: merger/*_test.cpp.
# pigeon: the program, at the top of the build folder.
file(GLOB merger_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
list(FILTER merger_sources EXCLUDE REGEX "(_test|/pigeon_main)\\.cpp$")
add_library(merger STATIC ${merger_sources})
target_link_libraries(merger PUBLIC merger_console table platform_pc platform_dos)

add_executable(pigeon ${CMAKE_CURRENT_SOURCE_DIR}/pigeon_main.cpp)
target_link_libraries(pigeon PRIVATE merger platform_terminal)

file(GLOB merger_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
if(merger_tests)
  add_unit_tests(merger_tests SOURCES ${merger_tests} LIBS merger testing_support)
endif()
