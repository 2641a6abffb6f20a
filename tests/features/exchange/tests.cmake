kiru_test(tst_exchange_data
  SOURCES features/exchange/tst_exchange_data.cpp
  DEPS feature_exchange)

kiru_test(tst_exchange_blocs
  SOURCES features/exchange/tst_exchange_blocs.cpp
  DEPS feature_exchange)

kiru_test(tst_exchange_pages
  SOURCES features/exchange/tst_exchange_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_exchange_sample
  SOURCES features/exchange/tst_exchange_sample.cpp
  DEPS kiru_test_container kiru_sample_service)
