kiru_test(tst_app_update_service
  SOURCES core/updates/tst_app_update_service.cpp
  DEPS core_updates)

kiru_test(tst_app_update_gate
  SOURCES core/updates/tst_app_update_gate.cpp
  DEPS core_update_gate)
