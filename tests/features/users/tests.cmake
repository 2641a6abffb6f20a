kiru_test(tst_users_data
  SOURCES features/users/tst_users_data.cpp
  DEPS feature_users)

kiru_test(tst_public_profile_page
  SOURCES features/users/tst_public_profile_page.cpp
  DEPS kiru_app kiru_test_container)
