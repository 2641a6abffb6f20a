kiru_test(tst_core_pickers
  SOURCES core/platform/tst_core_pickers.cpp
  DEPS core_pickers)

kiru_test(tst_reader_window_mode
  SOURCES core/platform/tst_reader_window_mode.cpp
  DEPS core_platform core_media)

# The secure store on a real keychain: once with no Secret Service at all,
# once inside a private D-Bus session with gnome-keyring.
kiru_test(tst_keychain_store
  SOURCES core/platform/tst_keychain_store.cpp
  DEPS core_platform core_network)
add_test(NAME tst_keychain_store_secret_service
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-private-keychain $<TARGET_FILE:tests_core_platform>
          tst_keychain_store theTokenLivesInTheSecretService)
set_tests_properties(tst_keychain_store_secret_service PROPERTIES
  TIMEOUT 120
  ENVIRONMENT "KIRU_SECRET_SERVICE=private;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# A program of its own: the start heap is the C library allocator's, which
# the sanitizers' runtime replaces, so it is built and linked without them.
# Only Linux has a start heap to prepare.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_executable(tst_start_heap core/platform/tst_start_heap.cpp
                 ${PROJECT_SOURCE_DIR}/src/core/platform/start_heap.cpp)
  target_include_directories(tst_start_heap PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tst_start_heap PRIVATE Qt6::Test kiru_warnings)
  target_compile_options(tst_start_heap PRIVATE -fno-sanitize=all)
  set_property(TARGET tst_start_heap PROPERTY LINK_OPTIONS "")
  add_test(NAME tst_start_heap COMMAND tst_start_heap)
endif()

# The app's modules come from the program's folder alone; the test names the
# build's module folder itself (kiru_built_modules).
kiru_test(tst_app_module
  SOURCES core/platform/tst_app_module.cpp
  DEPS core_platform kiru_built_modules)
add_dependencies(tests_core_platform kiru_pdf_module)

kiru_test(tst_run_temp_folder
  SOURCES core/platform/tst_run_temp_folder.cpp
  DEPS core_platform)
