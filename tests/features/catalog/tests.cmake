kiru_test(tst_catalog_data
  SOURCES features/catalog/tst_catalog_data.cpp
  DEPS feature_catalog)

kiru_test(tst_catalog_blocs
  SOURCES features/catalog/tst_catalog_blocs.cpp
  DEPS feature_catalog)

kiru_test(tst_catalog_pages
  SOURCES features/catalog/tst_catalog_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_catalog_sample
  SOURCES features/catalog/tst_catalog_sample.cpp
  DEPS kiru_test_container kiru_sample_service)

kiru_test(tst_author_storefront_pages
  SOURCES features/catalog/tst_author_storefront_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_author_storefront_sample
  SOURCES features/catalog/tst_author_storefront_sample.cpp
  DEPS kiru_test_container kiru_sample_service)

kiru_test(tst_authors_pages
  SOURCES features/catalog/tst_authors_pages.cpp
  DEPS kiru_app kiru_test_container)
