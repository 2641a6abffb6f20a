kiru_test(tst_bulk_sellers_pages
  SOURCES features/bulk_sellers/tst_bulk_sellers_pages.cpp
  DEPS kiru_app kiru_test_container)
