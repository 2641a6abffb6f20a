kiru_test(tst_core_pickers
  SOURCES core/platform/tst_core_pickers.cpp
  DEPS core_pickers)

kiru_test(tst_reader_window_mode
  SOURCES core/platform/tst_reader_window_mode.cpp
  DEPS core_platform core_media)
