# Build helpers shared by every subsystem folder. A subsystem folder declares its library with
# qx_library, its tests with qx_test, its fuzz targets with qx_fuzz and its benchmarks with
# qx_bench; nothing else needs to know that the folder exists.

# Where tests find their fixture files, as the test program itself must spell the path.
# Under Wine the Linux file system is drive Z:.
if(QX_WINDOWS AND CMAKE_CROSSCOMPILING)
  set(QX_PATH_PREFIX "Z:")
else()
  set(QX_PATH_PREFIX "")
endif()
set(QX_TEST_SOURCE_DIR "${QX_PATH_PREFIX}${CMAKE_SOURCE_DIR}")

if(QX_SANITIZE)
  set(QX_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${QX_SANITIZER_FLAGS})
  add_link_options(${QX_SANITIZER_FLAGS})
endif()
if(QX_FUZZ)
  set(QX_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_compile_options(${QX_FUZZ_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

if(QX_WINDOWS)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601 WINVER=0x0601)
  # One self-contained executable: no libgcc, libstdc++ or winpthread DLLs beside it.
  add_link_options(-static -static-libgcc -static-libstdc++)
endif()

# Our own code: UTF-8 sources whose narrow literals are code-page-932 bytes, warnings as errors.
# clang cannot re-encode literals, so the fuzz build keeps them UTF-8 (see ARCHITECTURE.md).
function(qx_apply_options target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# qx_library(name [WINDOWS] SOURCES ... [DEPS ...])
# WINDOWS: the library is part of the Windows build only (window layer, bridges, app).
function(qx_library name)
  cmake_parse_arguments(A "WINDOWS" "" "SOURCES;DEPS" ${ARGN})
  if(A_WINDOWS AND NOT QX_WINDOWS)
    return()
  endif()
  add_library(${name} STATIC ${A_SOURCES})
  qx_apply_options(${name})
  # Headers are included by their path from src/ ("rtl/Classes.h"), whoever includes them.
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  # Test-support libraries outside src/ keep their helpers' folder on the path.
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/src/" in_src)
  if(NOT in_src EQUAL 0)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
endfunction()

# GoogleTest: the system's for the native build, built from the packaged sources for mingw.
if(NOT QX_FUZZ)
  if(QX_WINDOWS)
    if(NOT TARGET gtest)
      set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
      set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
      add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    endif()
    set(QX_GTEST gtest gmock)
    set(QX_GTEST_MAIN gtest_main)
  else()
    find_package(GTest REQUIRED)
    set(QX_GTEST GTest::gtest GTest::gmock)
    set(QX_GTEST_MAIN GTest::gtest_main)
  endif()
endif()

# qx_link_manifest(target): links the program's manifest into a test program, so that it loads
# the same common controls (version 6) as Quirnel.exe. Every GUI test gets it.
function(qx_link_manifest target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/resources/Manifest.rc)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/resources/Manifest.rc PROPERTIES
    OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/resources/Quirnel.manifest)
endfunction()

# qx_use_program(target): a test that runs Quirnel.exe from a temporary program folder
# (tests/support: ProgramFolder, BuiltProgram()). It names the program and the files the build
# puts beside it (QX_PROGRAM_IMAGE_FILES) as the test must spell them, and builds the program
# first.
function(qx_use_program target)
  set(files "")
  foreach(f ${QX_PROGRAM_IMAGE_FILES})
    list(APPEND files "${QX_PATH_PREFIX}${f}")
  endforeach()
  list(JOIN files "|" joined)
  target_compile_definitions(${target} PRIVATE
    QX_PROGRAM_PATH=L"${QX_PATH_PREFIX}$<TARGET_FILE:Quirnel>"
    QX_PROGRAM_FILES=L"${joined}")
  target_link_libraries(${target} PRIVATE qx_test_support_win)
  add_dependencies(${target} Quirnel)
endfunction()

# qx_test(name SOURCES ... [DEPS ...] [WINDOWS] [GUI] [NO_MAIN])
# A GoogleTest program registered as one ctest test. Tests of the portable core run in both
# builds (natively and under Wine); WINDOWS tests only in the Windows build; GUI tests need an X
# display (scripts/test starts Xvfb), run one at a time and link the program's manifest.
function(qx_test name)
  cmake_parse_arguments(A "WINDOWS;GUI;NO_MAIN" "" "SOURCES;DEPS" ${ARGN})
  if(QX_FUZZ OR ((A_WINDOWS OR A_GUI) AND NOT QX_WINDOWS))
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  qx_apply_options(${name})
  target_compile_definitions(${name} PRIVATE QX_TEST_SOURCE_DIR="${QX_TEST_SOURCE_DIR}")
  if(A_NO_MAIN)
    target_link_libraries(${name} PRIVATE ${A_DEPS} ${QX_GTEST})
  else()
    target_link_libraries(${name} PRIVATE ${A_DEPS} ${QX_GTEST} ${QX_GTEST_MAIN})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(A_GUI)
    qx_link_manifest(${name})
    # A window test that hangs (a modal box nobody answers) fails instead of stalling the run.
    set_tests_properties(${name} PROPERTIES LABELS gui RUN_SERIAL ON TIMEOUT 300)
  endif()
endfunction()

# qx_fuzz(name SOURCES ... [DEPS ...] [CORPUS dir] [MAX_LEN bytes] [FLAGS libfuzzer-flag ...])
# A libFuzzer target (LLVMFuzzerTestOneInput). In the fuzz build it is a fuzzer; in the native
# builds it is linked with a replay driver and runs over its seed corpus as a test, so every
# sanitizer run also feeds the parser its seeds. MAX_LEN bounds the inputs the fuzzer makes
# (libFuzzer's -max_len), for a parser whose inputs cost more the longer they are. FLAGS are
# further libFuzzer flags of the target, e.g. -entropic=0 where the entropic scheduler's
# bookkeeping over a large number of features costs more than the input itself. Both are built
# into the fuzzer (fuzz/builtin_flags.cpp), so every run of it uses them unless told otherwise.
function(qx_fuzz name)
  cmake_parse_arguments(A "" "CORPUS;MAX_LEN" "SOURCES;DEPS;FLAGS" ${ARGN})
  if(QX_WINDOWS)
    return()
  endif()
  if(QX_FUZZ)
    set(flags ${A_FLAGS})
    if(A_MAX_LEN)
      list(PREPEND flags "-max_len=${A_MAX_LEN}")
    endif()
    if(flags)
      list(JOIN flags " " flags)
      add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/builtin_flags.cpp)
      target_compile_definitions(${name} PRIVATE "QX_LIBFUZZER_FLAGS=\"${flags}\"")
    else()
      add_executable(${name} ${A_SOURCES})
    endif()
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # scripts/test runs every fuzzer found here, seeded from the corpus named beside it.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers/${name}.corpus "${A_CORPUS}")
  else()
    add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    if(A_CORPUS)
      add_test(NAME ${name} COMMAND ${name} ${A_CORPUS})
    endif()
  endif()
  qx_apply_options(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
endfunction()

# qx_bench(name SOURCES ... [DEPS ...]): Google Benchmark, native build only.
function(qx_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT QX_BENCH OR QX_WINDOWS OR QX_FUZZ)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  qx_apply_options(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Includes every subsystem folder below the current one that has a CMakeLists.txt, in the
# dependency order given, so that subsystems arrive without editing a shared list.
function(qx_add_subsystems)
  foreach(d ${ARGN})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${d}/CMakeLists.txt")
      add_subdirectory(${d})
    endif()
  endforeach()
endfunction()

# The program's pictures (tools/pictures draws them into resources/). The image files lie beside
# Quirnel.exe: the build copies them there, and a test that makes a program folder copies this
# list. The rest is compiled into the program by resources/Pictures.rc; a Windows test that needs
# them (the editor's cursors and marks, the program icon) adds them with qx_add_pictures.
set(QX_PROGRAM_IMAGE_FILES
  ${CMAKE_SOURCE_DIR}/resources/MemoIcons.bmp
  ${CMAKE_SOURCE_DIR}/resources/MainActionIcons.bmp
  ${CMAKE_SOURCE_DIR}/resources/TabIcons.bmp
  ${CMAKE_SOURCE_DIR}/resources/FileIcons.ico)
set(QX_PICTURES_RC ${CMAKE_SOURCE_DIR}/resources/Pictures.rc)
file(GLOB QX_PICTURE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/pictures/*)

# qx_add_pictures(target [rc file]): compiles the pictures into the target, through the given
# resource script (which includes Pictures.rc) or Pictures.rc itself, rebuilt when a picture
# changes.
function(qx_add_pictures target)
  set(rc ${QX_PICTURES_RC})
  if(ARGC GREATER 1)
    set(rc ${ARGV1})
  endif()
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${QX_PICTURE_FILES};${QX_PICTURES_RC}")
endfunction()
