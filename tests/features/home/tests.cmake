kiru_test(tst_home_data
  SOURCES features/home/tst_home_data.cpp
  DEPS feature_home)

kiru_test(tst_home_page
  SOURCES features/home/tst_home_page.cpp
  DEPS kiru_app kiru_test_container)
