# Windows build: the program, its in-process and end-to-end tests, the test tools.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(PALAVERIX_WIN_LIBS ws2_32 comctl32 gdi32 user32 kernel32 shell32)
add_link_options(-static -static-libgcc -static-libstdc++)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)

# Skin pictures and the icon are drawn by our generator at build time.
set(SKIN_DIR ${CMAKE_BINARY_DIR}/skins)
file(GLOB SKIN_GENERATOR CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/skins/*.py)
add_custom_command(
  OUTPUT ${SKIN_DIR}/skins.stamp
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/skins/generate.py ${SKIN_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${SKIN_DIR}/skins.stamp
  DEPENDS ${SKIN_GENERATOR}
  COMMENT "Drawing skin pictures")
add_custom_target(skins DEPENDS ${SKIN_DIR}/skins.stamp)

set(PALAVERIX_RC ${CMAKE_SOURCE_DIR}/src/resources/palaverix.rc)
set_source_files_properties(${PALAVERIX_RC} PROPERTIES OBJECT_DEPENDS ${SKIN_DIR}/skins.stamp)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${SKIN_DIR} -I${CMAKE_SOURCE_DIR}/src/resources")
add_library(palaverix_resources OBJECT ${PALAVERIX_RC})
add_dependencies(palaverix_resources skins)

# The platform: our small UI library over Win32, below the subsystems; it knows nothing of
# the program (tests/layers/include_check.py keeps the include directions).
file(GLOB PALAVERIX_PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
add_library(palaverix_platform STATIC ${PALAVERIX_PLATFORM_SOURCES})
target_include_directories(palaverix_platform PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(palaverix_platform PRIVATE ${PALAVERIX_WARNINGS})
target_link_libraries(palaverix_platform PUBLIC palaverix_logic ${PALAVERIX_WIN_LIBS})

# The four subsystems: everything of the program but its entry point, so the in-process
# tests link it too.
file(GLOB PALAVERIX_UI_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/app/*.cpp ${CMAKE_SOURCE_DIR}/src/overlay/*.cpp
  ${CMAKE_SOURCE_DIR}/src/chat/*.cpp ${CMAKE_SOURCE_DIR}/src/gamelink/*.cpp)
list(REMOVE_ITEM PALAVERIX_UI_SOURCES ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
add_library(palaverix_ui STATIC ${PALAVERIX_UI_SOURCES})
target_include_directories(palaverix_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(palaverix_ui PRIVATE ${PALAVERIX_WARNINGS})
target_link_libraries(palaverix_ui PUBLIC palaverix_platform)

add_executable(palaverix WIN32 ${CMAKE_SOURCE_DIR}/src/app/main.cpp $<TARGET_OBJECTS:palaverix_resources>)
target_compile_options(palaverix PRIVATE ${PALAVERIX_WARNINGS})
target_link_libraries(palaverix PRIVATE palaverix_ui)
# 4 KB file alignment, as the sections are aligned in memory: Wine (and Windows) can then
# map the exe's sections from the file instead of reading it whole at start.
target_link_options(palaverix PRIVATE -Wl,--file-alignment=4096 -Wl,--section-alignment=4096)

# Tests run their exes through Wine in a prefix inside the build folder.
set(PALAVERIX_WINE ${CMAKE_SOURCE_DIR}/scripts/wine-run)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PALAVERIX_WINE})
set(PALAVERIX_TEST_ENV
  WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
  WINELOADER=${PALAVERIX_WINE_LOADER}
  PALAVERIX_UNMANAGED=1
  PALAVERIX_BIN=${CMAKE_BINARY_DIR}
  PALAVERIX_SRC=${CMAKE_SOURCE_DIR})

# Test doubles shared by the unit and in-process tests (the simulated game).
file(GLOB PALAVERIX_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)

file(GLOB PALAVERIX_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${PALAVERIX_UNIT_TESTS} ${PALAVERIX_TEST_SUPPORT})
target_include_directories(unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_options(unit_tests PRIVATE ${PALAVERIX_WARNINGS})
target_link_libraries(unit_tests PRIVATE palaverix_logic gtest_main)
add_test(NAME wine.unit COMMAND unit_tests)

file(GLOB PALAVERIX_FORMS_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/forms/*.cpp)
if(PALAVERIX_FORMS_TESTS)
  add_executable(forms_tests ${PALAVERIX_FORMS_TESTS} ${PALAVERIX_TEST_SUPPORT} $<TARGET_OBJECTS:palaverix_resources>)
  target_include_directories(forms_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(forms_tests PRIVATE ${PALAVERIX_WARNINGS})
  target_link_libraries(forms_tests PRIVATE palaverix_ui gtest)
  # In a network namespace and a prefix of their own, so that the port they listen on is
  # free whatever else runs on the machine (scripts/private-net).
  add_test(NAME wine.forms COMMAND ${CMAKE_SOURCE_DIR}/scripts/private-net ${PALAVERIX_WINE}
    $<TARGET_FILE:forms_tests>)
endif()

# Test tools (the stand-in game and helpers); each folder with a CMakeLists.txt.
file(GLOB PALAVERIX_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/*/CMakeLists.txt)
foreach(tool ${PALAVERIX_TOOLS})
  get_filename_component(dir ${tool} DIRECTORY)
  add_subdirectory(${dir})
endforeach()

# Benchmarks with a program of their own (run by the scripts in bench/).
add_subdirectory(${CMAKE_SOURCE_DIR}/bench/link_tick ${CMAKE_BINARY_DIR}/bench/link_tick)

# End-to-end tests: scripts in tests/e2e that start the real exe as a user would.
file(GLOB PALAVERIX_E2E CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/test_*.py)
foreach(script ${PALAVERIX_E2E})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.${name} COMMAND ${Python3_EXECUTABLE} ${script})
  set_tests_properties(e2e.${name} PROPERTIES ENVIRONMENT
    "${PALAVERIX_TEST_ENV};PALAVERIX_EXE=$<TARGET_FILE:palaverix>" TIMEOUT 600 RUN_SERIAL TRUE
    SKIP_RETURN_CODE 77 LABELS e2e)
endforeach()

# Smoke suite of the shipped 32-bit exe (label smoke32): a few end-to-end scripts that
# run it in a 64-bit prefix, driven by the 64-bit build's tools, for where 32-bit Wine
# runs only through an emulator and every 32-bit process start takes a minute or more.
# Each script has an X display of its own, so they run side by side (ctest -j).
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
  set(PALAVERIX_WIN64_BUILD ${CMAKE_BINARY_DIR}/../win64 CACHE PATH
    "64-bit build of the same sources, whose test tools drive the 32-bit smoke tests")
  file(GLOB PALAVERIX_SMOKE32 CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/smoke32_*.py)
  foreach(script ${PALAVERIX_SMOKE32})
    get_filename_component(name ${script} NAME_WE)
    string(REPLACE "smoke32_" "" name ${name})
    add_test(NAME smoke32.${name} COMMAND ${Python3_EXECUTABLE} ${script})
    set_tests_properties(smoke32.${name} PROPERTIES ENVIRONMENT
      "WINELOADER=/usr/lib/wine/wine64;PALAVERIX_BIN=${CMAKE_BINARY_DIR};PALAVERIX_SRC=${CMAKE_SOURCE_DIR};PALAVERIX_TOOLS_BIN=${PALAVERIX_WIN64_BUILD};PALAVERIX_EXE=$<TARGET_FILE:palaverix>"
      TIMEOUT 840 SKIP_RETURN_CODE 77 LABELS smoke32)
  endforeach()
endif()

set_tests_properties(wine.unit PROPERTIES ENVIRONMENT "${PALAVERIX_TEST_ENV}" TIMEOUT 600)
if(TEST wine.forms)
  set(PALAVERIX_FORMS_ENV ${PALAVERIX_TEST_ENV})
  list(TRANSFORM PALAVERIX_FORMS_ENV REPLACE "^WINEPREFIX=.*" "WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix-forms")
  set_tests_properties(wine.forms PROPERTIES ENVIRONMENT "${PALAVERIX_FORMS_ENV}" TIMEOUT 600)
endif()
