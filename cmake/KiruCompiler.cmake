# Compiler set-up shared by every target: warnings, sanitizers, ccache.

option(KIRU_WERROR "Treat warnings as errors" OFF)
option(KIRU_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(kiru_warnings INTERFACE)
target_compile_options(kiru_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports std::optional members as "maybe uninitialized" when
  # sanitizers inline their constructors; the warning is noise there.
  target_compile_options(kiru_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
if(KIRU_WERROR)
  target_compile_options(kiru_warnings INTERFACE -Werror)
endif()

option(KIRU_FUZZ "Build the libFuzzer targets under fuzz/ (clang only)" OFF)

# tests/ takes the instrumentation away again for the tests' own code (see there).
# The null and alignment checks stay off: GCC keeps a record of every pointer
# use for them, which made each test program about 490 MB (17 GB of build, a
# full disk on a CI machine) for faults AddressSanitizer reports anyway (a null
# access is a SEGV with its stack) or that x86 does not have.
if(KIRU_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize=vptr,alignment,null)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing: every library carries libFuzzer's coverage hooks, and any
# undefined behaviour stops the run so the input is kept as a finding. The
# `function` check stays off: clang 14 cannot emit it for our coroutines
# ("Cannot represent a difference across sections").
if(KIRU_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KIRU_FUZZ needs clang (the fuzz preset sets it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-sanitize=vptr,function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The linker. Linking the fifty-odd test programs against the sanitizer
# runtime and the static libraries is a large share of a clean build with the
# system's default linker; mold (then lld) does it many times faster.
set(KIRU_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld, else the compiler's default), mold, lld or default")
set_property(CACHE KIRU_LINKER PROPERTY STRINGS auto mold lld default)
if(NOT KIRU_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  if(KIRU_LINKER STREQUAL "auto")
    set(kiru_linker_candidates mold lld)
  else()
    set(kiru_linker_candidates ${KIRU_LINKER})
  endif()
  set(kiru_linker_found "")
  foreach(linker IN LISTS kiru_linker_candidates)
    string(TOUPPER "${linker}" linker_upper)
    check_linker_flag(CXX "-fuse-ld=${linker}" KIRU_HAVE_LINKER_${linker_upper})
    if(KIRU_HAVE_LINKER_${linker_upper})
      set(kiru_linker_found ${linker})
      break()
    endif()
  endforeach()
  if(kiru_linker_found)
    add_link_options(-fuse-ld=${kiru_linker_found})
    message(STATUS "Linking with ${kiru_linker_found}")
  elseif(NOT KIRU_LINKER STREQUAL "auto")
    message(FATAL_ERROR "KIRU_LINKER=${KIRU_LINKER} but the compiler cannot link with it (Debian packages: mold, lld)")
  else()
    message(STATUS "Neither mold nor lld found: linking with the compiler's default linker")
  endif()
endif()

# ccache: CCACHE_BASEDIR makes paths relative so a fresh clone in another
# folder hits the same cache; the sloppiness settings let precompiled headers
# be cached at all.
find_program(KIRU_CCACHE ccache)
if(KIRU_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_NOHASHDIR=1
      ${KIRU_CCACHE})
endif()

function(kiru_check_base_url url)
  if(url MATCHES "^https://[^/]+$")
    return()
  endif()
  if(url MATCHES "^http://(127\\.0\\.0\\.1|localhost|\\[::1\\])(:[0-9]+)?$")
    return()
  endif()
  message(FATAL_ERROR "KIRU_API_BASE_URL must be an https origin without a trailing slash "
                      "(plain http only for loopback hosts), got '${url}'")
endfunction()
