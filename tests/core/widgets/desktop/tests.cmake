kiru_test(tst_desktop_page_navigation
  SOURCES core/widgets/desktop/tst_desktop_page_navigation.cpp
  DEPS core_page_navigation)

kiru_test(tst_desktop_chrome
  SOURCES core/widgets/desktop/tst_desktop_chrome.cpp
  DEPS kiru_app kiru_test_container core_desktop_chrome)
