kiru_test(tst_digitals_hub
  SOURCES features/digitals/tst_digitals_hub.cpp
  DEPS kiru_app kiru_test_container)
