kiru_test(tst_lottery_data
  SOURCES features/lottery/tst_lottery_data.cpp
  DEPS feature_lottery kiru_test_support)

kiru_test(tst_lottery_pages
  SOURCES features/lottery/tst_lottery_pages.cpp
  DEPS kiru_app kiru_test_container)
