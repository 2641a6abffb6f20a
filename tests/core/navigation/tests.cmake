kiru_test(tst_app_router
  SOURCES core/navigation/tst_app_router.cpp
  DEPS core_navigation)

kiru_test(tst_navigation_rules
  SOURCES core/navigation/tst_navigation_rules.cpp
  DEPS core_navigation)

kiru_test(tst_main_shell
  SOURCES core/navigation/tst_main_shell.cpp
  DEPS core_navigation)
