kiru_test(tst_rentals_data
  SOURCES features/rentals/tst_rentals_data.cpp
  DEPS feature_rentals)

kiru_test(tst_rentals_pages
  SOURCES features/rentals/tst_rentals_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_rentals_sample
  SOURCES features/rentals/tst_rentals_sample.cpp
  DEPS kiru_test_container kiru_sample_service)

kiru_test(tst_my_rentals_page
  SOURCES features/rentals/tst_my_rentals_page.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_rental_form_page
  SOURCES features/rentals/tst_rental_form_page.cpp
  DEPS kiru_app kiru_test_container)
