kiru_test(tst_donations_data
  SOURCES features/donations/tst_donations_data.cpp
  DEPS feature_donations kiru_test_support)

kiru_test(tst_donations_pages
  SOURCES features/donations/tst_donations_pages.cpp
  DEPS kiru_app kiru_test_container)
