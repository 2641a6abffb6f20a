kiru_test(tst_auctions_data
  SOURCES features/auctions/tst_auctions_data.cpp
  DEPS feature_auctions)

kiru_test(tst_auctions_pages
  SOURCES features/auctions/tst_auctions_pages.cpp
  DEPS kiru_app kiru_test_container)
