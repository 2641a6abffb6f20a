kiru_test(tst_desktop_page_navigation
  SOURCES core/widgets/desktop/tst_desktop_page_navigation.cpp
  DEPS core_page_navigation)
