# Native build: the pure logic and its unit tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, plus the bounded fuzz runs.
set(PALAVERIX_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
target_compile_options(palaverix_logic PRIVATE ${PALAVERIX_SANITIZE} -g)
target_link_options(palaverix_logic PUBLIC ${PALAVERIX_SANITIZE})

# The include directions between the source folders (and the check's own cases).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME native.layers COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/layers/test_include_check.py)

# Test doubles shared by the unit tests (the simulated game).
file(GLOB PALAVERIX_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)

file(GLOB PALAVERIX_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${PALAVERIX_UNIT_TESTS} ${PALAVERIX_TEST_SUPPORT})
target_include_directories(unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(unit_tests PRIVATE ${PALAVERIX_WARNINGS} ${PALAVERIX_SANITIZE} -g)
target_link_libraries(unit_tests PRIVATE palaverix_logic gtest_main)
add_test(NAME native.unit COMMAND unit_tests)

# Each fuzzer runs for 20 s with a fixed seed, so a test run is repeatable; run one by
# hand without a seed (or with another) to look further: fuzz_NAME [seconds [seed]].
set(PALAVERIX_FUZZ_SECONDS 20 CACHE STRING "Time budget of each fuzz run in the test command")
set(PALAVERIX_FUZZ_SEED 1 CACHE STRING "Seed of the fuzz runs in the test command")
file(GLOB PALAVERIX_FUZZERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
foreach(src ${PALAVERIX_FUZZERS})
  get_filename_component(name ${src} NAME_WE)
  add_executable(fuzz_${name} ${src} ${PALAVERIX_TEST_SUPPORT})
  target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(fuzz_${name} PRIVATE ${PALAVERIX_WARNINGS} ${PALAVERIX_SANITIZE} -g)
  target_link_libraries(fuzz_${name} PRIVATE palaverix_logic)
  add_test(NAME native.fuzz.${name} COMMAND fuzz_${name} ${PALAVERIX_FUZZ_SECONDS} ${PALAVERIX_FUZZ_SEED})
endforeach()
