kiru_test(tst_selling_data
  SOURCES features/selling/tst_selling_data.cpp
  DEPS feature_selling)

kiru_test(tst_seller_pages
  SOURCES features/selling/tst_seller_pages.cpp
  DEPS kiru_app kiru_test_container)
