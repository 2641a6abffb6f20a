kiru_test(tst_connections_data
  SOURCES features/connections/tst_connections_data.cpp
  DEPS feature_connections kiru_test_support)

kiru_test(tst_connected_content_section
  SOURCES features/connections/tst_connected_content_section.cpp
  DEPS feature_connections_section kiru_test_support)
