# Helpers that give every project target the same Qt set-up, warnings and one
# shared precompiled header.

# The Qt headers nearly every file includes. Kept to a list of classes rather
# than the module headers: a smaller header loads faster and keeps ccache's
# hashing of it cheap.
set(KIRU_PCH_HEADERS
  <QObject> <QString> <QStringList> <QByteArray> <QList> <QHash> <QMap> <QVariant>
  <QJsonObject> <QJsonArray> <QJsonValue> <QJsonDocument> <QUrl> <QTimer> <QPointer>
  <QDateTime> <QRegularExpression> <QSettings>
  <QWidget> <QLabel> <QPushButton> <QToolButton> <QLineEdit> <QBoxLayout> <QGridLayout>
  <QScrollArea> <QStackedWidget> <QFrame> <QPainter> <QPixmap> <QIcon> <QFont>
  <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest>
  <qcoro/qcorotask.h> <qcoro/qcoronetworkreply.h> <qcoro/qcorosignal.h> <qcoro/qcorotimer.h>
  <functional> <memory> <optional> <variant> <vector>)

# Every project target links this, so all of them compile with the same
# definitions and can reuse one precompiled header.
add_library(kiru_qt INTERFACE)
target_link_libraries(kiru_qt INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network
  QCoro6::Core QCoro6::Network kiru_warnings)
target_compile_definitions(kiru_qt INTERFACE
  QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)

add_library(kiru_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
target_link_libraries(kiru_pch PUBLIC kiru_qt)
target_precompile_headers(kiru_pch PRIVATE ${KIRU_PCH_HEADERS})
set_target_properties(kiru_pch PROPERTIES AUTOMOC OFF)

function(kiru_use_pch target)
  target_precompile_headers(${target} REUSE_FROM kiru_pch)
  kiru_light_moc_unit(${target})
endfunction()

# Loading the precompiled header costs a translation unit several CPU-seconds
# (it is about 170 MB). Each file includes the moc output of its own header
# (`#include "moc_<file>.cpp"`), so moc's own unit per target is empty but for
# the rare header without a source; it is compiled without the header.
function(kiru_light_moc_unit target)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The app's own code (src/) converts between bytes and text only where it
# says so: no implicit QString from a char literal, no implicit const char*
# from a QString. The definitions are private to each src target (tests and
# tools keep the looser set), so src targets share a precompiled header of
# their own.
set(KIRU_SRC_DEFINITIONS QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
add_library(kiru_src_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
target_link_libraries(kiru_src_pch PUBLIC kiru_qt)
target_compile_definitions(kiru_src_pch PRIVATE ${KIRU_SRC_DEFINITIONS})
target_precompile_headers(kiru_src_pch PRIVATE ${KIRU_PCH_HEADERS})
set_target_properties(kiru_src_pch PROPERTIES AUTOMOC OFF)

# Where the app's modules (kiru_audio_module, kiru_pdf_module) are built:
# beside the app's program, the one folder the program loads them from. The
# tests, tools and benchmarks run from other folders and name this one
# (setAppModuleFolder) through this target; the app's code never links it, so
# no build of the program carries a path of the build tree to load from.
set(KIRU_MODULE_OUTPUT_DIR ${PROJECT_BINARY_DIR}/src)
add_library(kiru_built_modules INTERFACE)
target_compile_definitions(kiru_built_modules INTERFACE KIRU_BUILT_MODULE_DIR="${KIRU_MODULE_OUTPUT_DIR}")

# Compiles `target` as app code: the strict definitions and their header.
function(kiru_src_target target)
  target_compile_definitions(${target} PRIVATE ${KIRU_SRC_DEFINITIONS})
  target_precompile_headers(${target} REUSE_FROM kiru_src_pch)
  kiru_light_moc_unit(${target})
endfunction()

# Unity build: a library's sources compile in batches, one translation unit
# per batch. At -O0 with the sanitizers most of a file's compile time goes to
# the inline Qt and coroutine code it instantiates, which every file emits
# again; a batch emits it once. Sixteen files a batch cost 8 % less CPU than
# eight in a clean build; an edit then recompiles up to sixteen files, not
# the whole library. Sources of a batch share one scope:
# names in anonymous namespaces and static functions must differ across the
# files of a library.
#
# A test program's classes compile in batches too: each file repeats the
# same Qt Test, signal spy and JSON instantiations and loads the 290 MB
# precompiled header, which a batch pays once. The same rule holds across a
# folder's test files.
option(KIRU_UNITY_BUILD "Compile each library's sources in batches" OFF)
set(KIRU_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per unity batch")
set(KIRU_TEST_UNITY_BATCH_SIZE 6 CACHE STRING "Test files per unity batch (0: each alone)")

# kiru_unity(target [batch size]): the size defaults to KIRU_UNITY_BATCH_SIZE.
function(kiru_unity target)
  set(size ${KIRU_UNITY_BATCH_SIZE})
  if(ARGC GREATER 1)
    set(size ${ARGV1})
  endif()
  if(KIRU_UNITY_BUILD AND size GREATER 0)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON UNITY_BUILD_MODE BATCH UNITY_BUILD_BATCH_SIZE ${size})
    # A coroutine's frame is a type of its own; one that holds a qCWarning's
    # holder (Qt keeps it in an anonymous namespace) draws this warning from
    # GCC when the coroutine's file is included, as in a batch, never when it
    # is compiled alone. The batch changes nothing about linkage here.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# kiru_library(name SOURCES ... DEPS ...)
function(kiru_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC kiru_qt ${ARG_DEPS})
  kiru_src_target(${name})
  kiru_unity(${name})
endfunction()

# kiru_test(name SOURCES ... DEPS ...): one Qt Test class, registered with
# CTest as `name`. Qt Test defines QT_TESTCASE_BUILDDIR per directory, so every
# test is declared from tests/CMakeLists.txt (each folder holds a tests.cmake
# that it includes) and shares the test precompiled header.
#
# The classes of one tests.cmake share one program, tests_<folder> (each
# program costs a moc unit, an automoc step and a link with the sanitizers,
# which used to be half of a clean build). The first source holds the class
# and ends with KIRU_TEST_MAIN or KIRU_TEST_GUILESS_MAIN; CTest runs the
# program with that file's base name, so every class still runs alone in a
# process of its own and a failure names its test.
function(kiru_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  kiru_test_program(program)
  if(NOT TARGET ${program})
    add_executable(${program})
    target_link_libraries(${program} PRIVATE kiru_qt Qt6::Test kiru_test_support)
    target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_precompile_headers(${program} REUSE_FROM kiru_test_pch)
    kiru_light_moc_unit(${program})
    kiru_unity(${program} ${KIRU_TEST_UNITY_BATCH_SIZE})
  endif()
  get_target_property(known ${program} SOURCES)
  foreach(source IN LISTS ARG_SOURCES)
    if(NOT source IN_LIST known)
      target_sources(${program} PRIVATE ${source})
    endif()
  endforeach()
  target_link_libraries(${program} PRIVATE ${ARG_DEPS})
  list(GET ARG_SOURCES 0 main_source)
  get_filename_component(test_class ${main_source} NAME_WE)
  add_test(NAME ${name} COMMAND ${program} ${test_class})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()

# The program that the tests declared in the calling tests.cmake share:
# tests/features/community/tests.cmake -> tests_features_community.
function(kiru_test_program out)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_LIST_DIR})
  string(REPLACE "/" "_" program "tests_${folder}")
  set(${out} ${program} PARENT_SCOPE)
endfunction()
