kiru_test(tst_app_update_service
  SOURCES core/updates/tst_app_update_service.cpp
  DEPS core_updates)
