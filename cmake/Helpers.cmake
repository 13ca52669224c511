# Build helpers. Sources are taken from the folder and its feature folders, so adding a file or a feature
# folder needs no edit here; a folder with a CMakeLists.txt of its own is a library of its own.

# Generated headers (the forms' glue, "forms/Name_bind.h") are written to the build folder. No target lists
# that folder: it comes with the library that also orders the build after its generator (form_glue_headers).
set(M7_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(M7_INCLUDE_ROOTS ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR})

# Standard headers that nearly every file reads and that never change: a library of many files parses them
# once, into a precompiled header. JSON is left out: loading it costs the files that do not use it more
# than it saves those that do.
set(M7_PRECOMPILED_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <cstring> <deque> <exception>
  <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <set> <span> <sstream> <string>
  <string_view> <thread> <unordered_map> <utility> <vector>)
if(M7_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # The copy of a file that ccache preprocesses keeps its reference to the precompiled header.
  add_compile_options(-fpch-preprocess)
endif()

# m7_precompile_headers(target sources...): a library of fewer than forty files saves only seconds, while
# its header takes some 100 MB of the build folder.
function(m7_precompile_headers target)
  list(LENGTH ARGN count)
  if(M7_PRECOMPILED_HEADERS AND count GREATER_EQUAL 40)
    target_precompile_headers(${target} PRIVATE ${M7_PRECOMPILED_HEADERS})
  endif()
endfunction()

# m7_compile_in_batches(target files_per_batch): the target's files compiled several at a time in one unit
# each ("unity" batches), so that the headers they share are parsed and their templates made once a batch.
# File-local names must therefore be unique within their library or test program. Measured here: a
# library's batch of 16 costs 30 % less than two of 8; a test program's batch of 32 half of four of 8 (its
# test framework's code is made once), while an edit of one file still recompiles in seconds.
function(m7_compile_in_batches target files_per_batch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${M7_UNITY} UNITY_BUILD_BATCH_SIZE ${files_per_batch})
endfunction()

function(_m7_folder_sources out)
  _m7_library_files(sources ${CMAKE_CURRENT_SOURCE_DIR} "*.cpp" FALSE)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# _m7_add_folder_library(name SHARED|STATIC [HIDDEN] [DEPENDS libs...] [PRIVATE_DEPENDS libs...]): the
# folder's sources as one library with its folder tests. HIDDEN exports nothing.
function(_m7_add_folder_library name kind)
  cmake_parse_arguments(ARG "HIDDEN" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  _m7_folder_sources(sources)
  if(NOT sources)
    message(STATUS "${name}: no sources yet, not built")
    return()
  endif()
  add_library(${name} ${kind} ${sources})
  m7_precompile_headers(${name} ${sources})
  m7_compile_in_batches(${name} 16)
  if(ARG_HIDDEN)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  endif()
  target_include_directories(${name} PUBLIC ${M7_INCLUDE_ROOTS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  m7_add_folder_tests(${name})
endfunction()

# m7_add_platform_library(name [DEPENDS libs...] [PRIVATE_DEPENDS libs...])
# A shared library of the platform layer: one copy of its state per process.
function(m7_add_platform_library name)
  _m7_add_folder_library(${name} SHARED ${ARGN})
endfunction()

# m7_add_system_library(name [DEPENDS libs...]): a static library of system code linked into plug-ins.
# Each plug-in keeps its own copy of this code and its state; none of it is exported.
function(m7_add_system_library name)
  _m7_add_folder_library(${name} STATIC HIDDEN ${ARGN})
endfunction()

# m7_add_plugin(name [DEPENDS libs...])
# A plug-in the host loads by name: hidden visibility, only the extern "C" exports marked M7_EXPORT are seen.
# Its code is also kept as the static library <name>_code, which the plug-in's own tests link, so that they
# reach the hidden classes too.
function(m7_add_plugin name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  _m7_folder_sources(sources)
  if(NOT sources)
    message(STATUS "${name}: no sources yet, not built")
    return()
  endif()
  add_library(${name}_code STATIC ${sources})
  m7_precompile_headers(${name}_code ${sources})
  m7_compile_in_batches(${name}_code 16)
  # Every plug-in exports the same host-protocol names: each plug-in's exports stay an object of their own,
  # so that a program linking two plug-ins' code (an end-to-end test) takes them only when it calls them.
  foreach(source ${sources})
    if(source MATCHES "_exports\\.cpp$")
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  set_target_properties(${name}_code PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # A "unique" symbol would keep the plug-in loaded after the host unloads it (clang makes none).
  target_compile_options(${name}_code PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  target_compile_definitions(${name}_code PUBLIC M7_BUILDING_PLUGIN)
  target_include_directories(${name}_code PUBLIC ${M7_INCLUDE_ROOTS})
  target_link_libraries(${name}_code PUBLIC ${ARG_DEPENDS} form_glue_headers)
  add_library(${name} SHARED ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  target_link_libraries(${name} PRIVATE -Wl,--whole-archive ${name}_code -Wl,--no-whole-archive ${ARG_DEPENDS})
  m7_add_folder_tests(${name}_code)
endfunction()

# m7_add_test(name SOURCES files... [DEPENDS libs...]): one GoogleTest program; CTest runs the tests of each
# of its test files as one entry, <name>.<file stem>.
function(m7_add_test name)
  if(NOT M7_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  _m7_add_test_program(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  _m7_add_file_entries(${name} ${name} "${name}." ${ARG_SOURCES})
endfunction()

# m7_set_test_properties(names... PROPERTIES [RESOURCE_LOCK locks...] [TIMEOUT s] [ENVIRONMENT vars...]
#                        [RUN_SERIAL ON] [LABELS labels...])
# Properties of the CTest entries that a name given to m7_add_test, or a library's test file
# (<lib>_<file stem>), stands for; may come anywhere in the folder's CMakeLists.txt.
function(m7_set_test_properties)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  foreach(name ${ARG_UNPARSED_ARGUMENTS})
    set_property(GLOBAL APPEND PROPERTY M7_TEST_PROPERTIES_${name} ${ARG_PROPERTIES})
  endforeach()
endfunction()

# Every *_test.cpp in a tests/ folder under the library's folder (down to folders that are libraries of
# their own) goes into one program, <lib>_tests; CTest runs the tests of each file as one entry,
# <lib>_<file stem>, in a process of its own. Every *_helper.cpp there is a small program the tests may
# start (built into the bin folder, linked with the library).
function(m7_add_folder_tests lib)
  if(NOT M7_TESTS)
    return()
  endif()
  _m7_library_files(tests ${CMAKE_CURRENT_SOURCE_DIR} "*_test.cpp" TRUE)
  _m7_library_files(helpers ${CMAKE_CURRENT_SOURCE_DIR} "*_helper.cpp" TRUE)
  set(program ${lib}_tests)
  foreach(helper ${helpers})
    get_filename_component(stem ${helper} NAME_WE)
    add_executable(${lib}_${stem} ${helper})
    target_include_directories(${lib}_${stem} PRIVATE ${M7_INCLUDE_ROOTS})
    target_link_libraries(${lib}_${stem} PRIVATE ${lib} Threads::Threads)
  endforeach()
  if(NOT tests)
    return()
  endif()
  _m7_add_test_program(${program} ${tests})
  target_link_libraries(${program} PRIVATE ${lib})
  foreach(helper ${helpers})
    get_filename_component(stem ${helper} NAME_WE)
    add_dependencies(${program} ${lib}_${stem})
  endforeach()
  _m7_add_file_entries(${program} "" "${lib}_" ${tests})
endfunction()

# One CTest entry per file of the program that defines tests, <prefix><file stem>, running the tests the
# file defines (its filter is read from the file when the build is configured, so no program is run to
# list them). A test the file scan did not see (made by a macro of its own) is still run, by an entry
# named after the program. key names the entries for m7_set_test_properties; empty, each file's entry is
# its own key.
function(_m7_add_file_entries program key prefix)
  set(claimed)
  foreach(source ${ARGN})
    get_filename_component(stem ${source} NAME_WE)
    _m7_test_filter(filter ${source})
    if(filter)
      set(entry_key ${key})
      if(NOT entry_key)
        set(entry_key ${prefix}${stem})
      endif()
      if(stem IN_LIST M7_TEST_FILES_ONE_PROCESS_PER_TEST)
        # Its tests leave state that a later test of the file trips over: each runs alone.
        string(REPLACE ":" ";" patterns "${filter}")
        foreach(pattern ${patterns})
          _m7_add_test_entry(${program} ${entry_key} ${prefix}${stem}.${pattern} "${pattern}")
        endforeach()
      else()
        _m7_add_test_entry(${program} ${entry_key} ${prefix}${stem} "${filter}")
      endif()
      list(APPEND claimed "${filter}")
    endif()
  endforeach()
  list(JOIN claimed ":" claimed)
  set(entry_key ${key})
  if(NOT entry_key)
    set(entry_key ${program})
  endif()
  _m7_add_test_entry(${program} ${entry_key} ${program}.unlisted "-${claimed}")
endfunction()

function(_m7_add_test_entry program key entry filter)
  add_test(NAME ${entry} COMMAND ${program} --gtest_filter=${filter} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  get_property(entries GLOBAL PROPERTY M7_TEST_ENTRIES_${key})
  if(NOT entries)
    # Applied at the end of the folder's CMakeLists.txt, after its m7_set_test_properties calls.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _m7_apply_test_properties [[${key}]])")
  endif()
  set_property(GLOBAL APPEND PROPERTY M7_TEST_ENTRIES_${key} ${entry})
endfunction()

function(_m7_apply_test_properties key)
  get_property(entries GLOBAL PROPERTY M7_TEST_ENTRIES_${key})
  get_property(given GLOBAL PROPERTY M7_TEST_PROPERTIES_${key})
  cmake_parse_arguments(ARG "" "" "RESOURCE_LOCK;TIMEOUT;ENVIRONMENT;RUN_SERIAL;LABELS" ${given})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "m7_set_test_properties(${key}): unknown property ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  list(APPEND ARG_ENVIRONMENT ${M7_SANITIZER_TEST_ENVIRONMENT})
  # One property at a time: a value that is a list (several variables, several locks) stays whole.
  foreach(property RESOURCE_LOCK TIMEOUT ENVIRONMENT RUN_SERIAL LABELS)
    if(ARG_${property})
      set_property(TEST ${entries} PROPERTY ${property} ${ARG_${property}})
    endif()
  endforeach()
endfunction()

function(_m7_add_test_program name)
  add_executable(${name} ${ARGN})
  # Only test files are batched: a program's own sources keep their file-local names apart.
  foreach(source ${ARGN})
    if(NOT source MATCHES "_test\\.cpp$")
      set_source_files_properties(${source} TARGET_DIRECTORY ${name} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  target_include_directories(${name} PRIVATE ${M7_INCLUDE_ROOTS})
  target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    M7_SOURCE_DIR="${PROJECT_SOURCE_DIR}" M7_BIN_DIR="${M7_BIN_DIR}")
  _m7_test_precompiled_headers(${name})
  # Test files share heavy headers (GoogleTest, JSON, the framework): compiled in batches, each is parsed once.
  m7_compile_in_batches(${name} 32)
endfunction()

# GoogleTest, GoogleMock and JSON take most of a test batch's time to parse: every test program reuses one
# precompiled header of them, made by a program that holds nothing else.
function(_m7_test_precompiled_headers name)
  if(NOT M7_PRECOMPILED_HEADERS)
    return()
  endif()
  if(NOT TARGET m7_test_headers)
    add_executable(m7_test_headers ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    target_link_libraries(m7_test_headers PRIVATE GTest::gmock GTest::gtest_main nlohmann_json::nlohmann_json)
    target_compile_definitions(m7_test_headers PRIVATE
      M7_SOURCE_DIR="${PROJECT_SOURCE_DIR}" M7_BIN_DIR="${M7_BIN_DIR}")
    target_precompile_headers(m7_test_headers PRIVATE
      ${M7_PRECOMPILED_HEADERS} <gmock/gmock.h> <gtest/gtest.h> <nlohmann/json.hpp>)
  endif()
  target_precompile_headers(${name} REUSE_FROM m7_test_headers)
endfunction()

# The files matching `pattern` under `root`, leaving out folders with a CMakeLists.txt of their own: with
# in_tests TRUE those directly in a tests/ folder, else those in no tests/ folder.
function(_m7_library_files out root pattern in_tests)
  file(GLOB_RECURSE candidates CONFIGURE_DEPENDS ${root}/${pattern})
  set(files)
  foreach(file ${candidates})
    file(RELATIVE_PATH relative ${root} ${file})
    get_filename_component(folder ${file} DIRECTORY)
    get_filename_component(folder_name ${folder} NAME)
    if(in_tests AND NOT folder_name STREQUAL "tests")
      continue()
    endif()
    if(NOT in_tests AND relative MATCHES "(^|/)tests/")
      continue()
    endif()
    set(own_library FALSE)
    while(NOT folder STREQUAL root)
      if(EXISTS ${folder}/CMakeLists.txt)
        set(own_library TRUE)
      endif()
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
    if(NOT own_library)
      list(APPEND files ${file})
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A --gtest_filter text naming the tests the file defines, in the forms GoogleTest lists them.
function(_m7_test_filter out file)
  file(READ ${file} text)
  set(ws "[ \t\r\n]*")
  set(patterns)
  string(REGEX MATCHALL "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(${ws}[A-Za-z0-9_]+${ws},${ws}[A-Za-z0-9_]+"
         macros "${text}")
  foreach(macro ${macros})
    string(REGEX REPLACE "[ \t\r\n]" "" macro "${macro}")
    string(REGEX MATCH "^([A-Z_]+)\\(([A-Za-z0-9_]+),([A-Za-z0-9_]+)$" parts "${macro}")
    set(suite ${CMAKE_MATCH_2})
    set(test ${CMAKE_MATCH_3})
    if(CMAKE_MATCH_1 STREQUAL "TEST_P")
      list(APPEND patterns "*/${suite}.${test}/*")
    elseif(CMAKE_MATCH_1 STREQUAL "TYPED_TEST")
      list(APPEND patterns "${suite}/*.${test}")
    elseif(CMAKE_MATCH_1 STREQUAL "TYPED_TEST_P")
      list(APPEND patterns "*/${suite}/*.${test}")
    else()
      list(APPEND patterns "${suite}.${test}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES patterns)
  list(JOIN patterns ":" filter)
  set(${out} "${filter}" PARENT_SCOPE)
endfunction()

# m7_add_ciphered_file(owner settings key_name source stored): stores source at stored under the host's file
# cipher, keyed by the value of key_name in the plug-in's settings file, before owner builds.
function(m7_add_ciphered_file owner settings key_name source stored)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${settings})
  file(STRINGS ${settings} key_line REGEX "^${key_name}=")
  string(REGEX REPLACE "^${key_name}=" "" key "${key_line}")
  get_filename_component(stored_dir ${stored} DIRECTORY)
  add_custom_command(
    OUTPUT ${stored}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stored_dir}
    COMMAND m7prep encrypt-file --key ${key} ${source} ${stored}
    DEPENDS ${source} ${settings} m7prep
    COMMENT "Storing ${stored}"
    VERBATIM)
  add_custom_target(${owner}_stored_files DEPENDS ${stored})
  add_dependencies(${owner} ${owner}_stored_files)
endfunction()
