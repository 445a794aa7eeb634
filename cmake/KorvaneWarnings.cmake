# Warning and sanitizer flags for every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports a memcpy overlap of 2^63 bytes inside std::string's
  # operator+ once it is inlined at -O3: a known false alarm of that compiler
  # on ordinary string concatenation, so the check is off there.
  add_compile_options(-Wno-restrict)
endif()
if(KORVANE_WERROR)
  add_compile_options(-Werror)
endif()
if(KORVANE_FUZZ)
  # Every library is instrumented for coverage; only the fuzz executables get libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(KORVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# korvane_add_library(name SOURCES... [DEPS ...]): one library per folder,
# includes rooted at the project folder ("geometry/GLPoint3D.h").
function(korvane_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# korvane_add_test(name SOURCES... DEPS ... [LABELS ...]): one GoogleTest
# executable per subsystem; each TEST becomes its own CTest case.
function(korvane_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(KORVANE_FUZZ)
    return()
  endif()
  # Every test process works in a temporary folder of its own (see there).
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestWorkDir.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE KORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(labels unit)
  if(ARG_LABELS)
    set(labels ${ARG_LABELS})
  endif()
  # Discovered tests lose all but the first label given through PROPERTIES;
  # the folder's LABELS reach every test made in it.
  set_property(DIRECTORY APPEND PROPERTY LABELS ${labels})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# korvane_folder_library(name [SUBDIRS ...] DEPS ...): the library of one
# folder, made of every .cpp file in it (and in the named sub-folders), so that
# several people can add files to a folder without editing this list.
function(korvane_folder_library name)
  cmake_parse_arguments(ARG "" "" "SUBDIRS;DEPS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS ARG_SUBDIRS)
    list(APPEND globs ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  if(NOT srcs)
    message(FATAL_ERROR "${name}: no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  korvane_add_library(${name} SOURCES ${srcs} DEPS ${ARG_DEPS})
endfunction()

# korvane_folder_test(name DEPS ... [LABELS ...]): one test executable made of
# every test_*.cpp of the folder.
function(korvane_folder_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  if(NOT srcs)
    message(FATAL_ERROR "${name}: no test_*.cpp in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  korvane_add_test(${name} SOURCES ${srcs} DEPS ${ARG_DEPS} LABELS ${ARG_LABELS})
endfunction()

# korvane_add_fuzzer(name SOURCES ... DEPS ... CORPUS dir... [MAX_LEN bytes]
#                    [OPTIONS -flag=value ...]): a libFuzzer target, built only with
# KORVANE_FUZZ=ON. scripts/test and scripts/fuzz run each one on its seed
# corpora (the folders named in the first line of fuzzers/<name>.corpus) with
# the largest input named in its second line and the options of its third.
function(korvane_add_fuzzer name)
  cmake_parse_arguments(ARG "" "MAX_LEN" "SOURCES;DEPS;CORPUS;OPTIONS" ${ARGN})
  if(NOT KORVANE_FUZZ)
    return()
  endif()
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 4096)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  string(REPLACE ";" " " corpora "${ARG_CORPUS}")
  string(REPLACE ";" " " options "${ARG_OPTIONS}")
  file(WRITE ${CMAKE_BINARY_DIR}/fuzzers/${name}.corpus "${corpora}\n${ARG_MAX_LEN}\n${options}\n")
endfunction()
