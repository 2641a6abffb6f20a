kiru_test(tst_notification_targets
  SOURCES core/navigation/notification_targets/tst_notification_targets.cpp
  DEPS core_navigation)
