kiru_test(tst_public_resources_data
  SOURCES features/public_resources/tst_public_resources_data.cpp
  DEPS feature_public_resources kiru_test_support)

kiru_test(tst_public_resources_pages
  SOURCES features/public_resources/tst_public_resources_pages.cpp
  DEPS kiru_app kiru_test_container)
