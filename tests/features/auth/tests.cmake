kiru_test(tst_auth_data
  SOURCES features/auth/tst_auth_data.cpp
  DEPS feature_auth)

kiru_test(tst_auth_bloc
  SOURCES features/auth/tst_auth_bloc.cpp
  DEPS kiru_test_container)

kiru_test(tst_desktop_sign_in
  SOURCES features/auth/tst_desktop_sign_in.cpp
  DEPS feature_auth)

kiru_test(tst_sign_in_pages
  SOURCES features/auth/tst_sign_in_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_contact_reminder
  SOURCES features/auth/tst_contact_reminder.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_sample_sign_in
  SOURCES features/auth/tst_sample_sign_in.cpp
  DEPS kiru_app kiru_test_container kiru_sample_service)
