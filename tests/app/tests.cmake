kiru_test(tst_container
  SOURCES app/tst_container.cpp
  DEPS kiru_test_container)

kiru_test(tst_sample_session
  SOURCES app/tst_sample_session.cpp
  DEPS kiru_test_container kiru_sample_service)
