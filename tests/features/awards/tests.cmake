kiru_test(tst_awards_data
  SOURCES features/awards/tst_awards_data.cpp
  DEPS feature_awards)

kiru_test(tst_awards_pages
  SOURCES features/awards/tst_awards_pages.cpp
  DEPS kiru_app kiru_test_container)
