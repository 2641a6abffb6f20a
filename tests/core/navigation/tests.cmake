kiru_test(tst_app_router
  SOURCES core/navigation/tst_app_router.cpp
  DEPS core_navigation)
