kiru_test(tst_page_ready_wait
  SOURCES tools/snap/tst_page_ready_wait.cpp
  DEPS kiru_snap_support kiru_sample_service kiru_test_container)
