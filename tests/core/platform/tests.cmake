kiru_test(tst_reader_window_mode
  SOURCES core/platform/tst_reader_window_mode.cpp
  DEPS core_platform core_media)
