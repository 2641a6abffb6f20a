kiru_test(tst_profile_data
  SOURCES features/profile/tst_profile_data.cpp
  DEPS kiru_test_container)

kiru_test(tst_profile_states
  SOURCES features/profile/tst_profile_states.cpp
  DEPS kiru_test_container)

kiru_test(tst_account_pages
  SOURCES features/profile/tst_account_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_notifications_page
  SOURCES features/profile/tst_notifications_page.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_help_pages
  SOURCES features/profile/tst_help_pages.cpp
  DEPS kiru_app kiru_test_container)
