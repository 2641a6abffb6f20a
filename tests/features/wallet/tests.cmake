kiru_test(tst_wallet_data
  SOURCES features/wallet/tst_wallet_data.cpp
  DEPS feature_wallet core_forms)

kiru_test(tst_wallet_bloc
  SOURCES features/wallet/tst_wallet_bloc.cpp
  DEPS feature_wallet)

kiru_test(tst_wallet_pages
  SOURCES features/wallet/tst_wallet_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_wallet_sample
  SOURCES features/wallet/tst_wallet_sample.cpp
  DEPS kiru_test_container kiru_sample_service)
