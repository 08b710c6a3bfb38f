# Helpers shared by the folders' CMakeLists.txt files.

# tarvex_core_library(NAME SOURCES... [DEPS ...]): a static library of the computation core.
# Core libraries never link Qt.
function(tarvex_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)  # a folder whose sources are still to come
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Tests. Every *_test.cpp under tests/ is built into exactly one GoogleTest program: a folder
# names the programs that gather several of its test files (tarvex_gtest), then hands the rest
# to tarvex_gtest_folder, which builds one program for each. A test file no program holds stops
# the configure step (tarvex_check_test_files, at the end of the top CMakeLists.txt).

# tarvex_gtest(NAME SOURCES... [DEPS ...] [DEFINITIONS ...] [OWN_MAIN]): a GoogleTest program
# registered with CTest. OWN_MAIN: one of SOURCES has the main (else GoogleTest's is linked).
function(tarvex_gtest name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;DEPS;DEFINITIONS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # Each test file in one program only: its tests would otherwise run twice.
  foreach(src IN LISTS ARG_SOURCES)
    if(src MATCHES "_test\\.cpp$")
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      get_property(owner GLOBAL PROPERTY TARVEX_TEST_OWNER_${path})
      if(owner)
        message(FATAL_ERROR "${path} is built into both ${owner} and ${name}")
      endif()
      set_property(GLOBAL PROPERTY TARVEX_TEST_OWNER_${path} ${name})
      set_property(GLOBAL APPEND PROPERTY TARVEX_TEST_FILES ${path})
    endif()
  endforeach()
endfunction()

# tarvex_gtest_folder(PREFIX [DEPS ...] [SOURCES ...] [DEFINITIONS ...] [OWN_MAIN]): one
# GoogleTest program for each *_test.cpp of the calling folder that no program of the folder
# holds yet, named PREFIX_<file name> (or <file name> when PREFIX is empty), so that the test
# files of one folder build apart. SOURCES (the folder's shared test code), DEPS, DEFINITIONS
# and OWN_MAIN go to every one of them; a folder adds what one program alone needs to that
# program by name afterwards (target_sources, target_link_libraries).
function(tarvex_gtest_folder prefix)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;DEPS;DEFINITIONS" ${ARGN})
  set(own_main "")
  if(ARG_OWN_MAIN)
    set(own_main OWN_MAIN)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  get_property(held GLOBAL PROPERTY TARVEX_TEST_FILES)
  foreach(src IN LISTS tests)
    if(src IN_LIST held)
      continue()
    endif()
    get_filename_component(stem ${src} NAME_WE)
    if(prefix STREQUAL "")
      set(name ${stem})
    else()
      set(name ${prefix}_${stem})
    endif()
    tarvex_gtest(${name} SOURCES ${src} ${ARG_SOURCES}
      DEPS ${ARG_DEPS} tarvex_test_support DEFINITIONS ${ARG_DEFINITIONS} ${own_main})
  endforeach()
endfunction()

# tarvex_check_test_files([SKIP folders...]): stops the configure step, naming the file, when a
# *_test.cpp anywhere under tests/ (but in the SKIP folders, which this build leaves out) is in
# no test program: a folder whose CMakeLists.txt does not hand its files to tarvex_gtest_folder,
# or a folder the build does not enter.
function(tarvex_check_test_files)
  cmake_parse_arguments(ARG "" "" "SKIP" ${ARGN})
  get_property(held GLOBAL PROPERTY TARVEX_TEST_FILES)
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*_test.cpp)
  set(missing "")
  foreach(src IN LISTS tests)
    if(src IN_LIST held)
      continue()
    endif()
    set(skipped FALSE)
    foreach(dir IN LISTS ARG_SKIP)
      string(FIND "${src}" "${PROJECT_SOURCE_DIR}/tests/${dir}/" at)
      if(at EQUAL 0)
        set(skipped TRUE)
      endif()
    endforeach()
    if(NOT skipped)
      list(APPEND missing ${src})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "Test files that no test program builds (hand them to "
                        "tarvex_gtest_folder in their folder's CMakeLists.txt):\n  ${text}")
  endif()
endfunction()

# tarvex_fuzz_harness(NAME HARNESS file SOURCES ... [INCLUDES ...] SEEDS ...): a harness that
# defines LLVMFuzzerTestOneInput, compiled with the sources it reads. With clang it is a
# libFuzzer program (fuzz with, say:  NAME -max_total_time=300 <corpus folder> <seed folder>);
# with any other compiler tests/support/fuzz_seed_driver.cpp gives it a main that runs each seed
# once. Either way the test NAME_seeds runs every seed (files, or folders of them) once.
function(tarvex_fuzz_harness name)
  cmake_parse_arguments(ARG "" "HARNESS" "SOURCES;INCLUDES;SEEDS" ${ARGN})
  add_executable(${name} ${ARG_HARNESS} ${ARG_SOURCES})
  target_include_directories(${name}
    PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated ${ARG_INCLUDES})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  else()
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/fuzz_seed_driver.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/no_libfuzzer)
  endif()
  add_test(NAME ${name}_seeds COMMAND ${name} ${ARG_SEEDS})
endfunction()
