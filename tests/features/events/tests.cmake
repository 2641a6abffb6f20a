kiru_test(tst_events_data
  SOURCES features/events/tst_events_data.cpp
  DEPS feature_events kiru_test_support)

kiru_test(tst_events_pages
  SOURCES features/events/tst_events_pages.cpp
  DEPS kiru_app kiru_test_container)
