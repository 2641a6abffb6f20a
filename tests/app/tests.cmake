kiru_test(tst_container
  SOURCES app/tst_container.cpp
  DEPS kiru_test_container)
