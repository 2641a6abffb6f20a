kiru_test(tst_connections_data
  SOURCES features/connections/tst_connections_data.cpp
  DEPS feature_connections kiru_test_support)
