kiru_test(tst_presale_data
  SOURCES features/presales/tst_presale_data.cpp
  DEPS feature_presales kiru_test_container)

kiru_test(tst_presale_pages
  SOURCES features/presales/tst_presale_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_presale_sample
  SOURCES features/presales/tst_presale_sample.cpp
  DEPS kiru_app kiru_test_container kiru_sample_service)

kiru_test(tst_presale_create_page
  SOURCES features/presales/tst_presale_create_page.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_presale_manage_page
  SOURCES features/presales/tst_presale_manage_page.cpp
  DEPS kiru_app kiru_test_container)
