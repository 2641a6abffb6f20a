kiru_test(tst_event_countdown
  SOURCES core/widgets/events/tst_event_countdown.cpp
  DEPS core_widgets)
