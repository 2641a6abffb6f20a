kiru_test(tst_delivery_data
  SOURCES features/delivery/tst_delivery_data.cpp
  DEPS feature_delivery)

kiru_test(tst_delivery_bloc
  SOURCES features/delivery/tst_delivery_bloc.cpp
  DEPS feature_delivery)

kiru_test(tst_delivery_pages
  SOURCES features/delivery/tst_delivery_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_delivery_sample
  SOURCES features/delivery/tst_delivery_sample.cpp
  DEPS kiru_test_container kiru_sample_service)
