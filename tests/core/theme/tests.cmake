kiru_test(tst_core_theme
  SOURCES core/theme/tst_core_theme.cpp
  DEPS core_theme)
