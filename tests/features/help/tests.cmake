kiru_test(tst_help_pages
  SOURCES features/help/tst_help_pages.cpp
  DEPS kiru_app kiru_test_container)
