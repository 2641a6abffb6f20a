kiru_test(tst_core_pickers
  SOURCES core/platform/tst_core_pickers.cpp
  DEPS core_pickers)
