kiru_test(tst_auth_data
  SOURCES features/auth/tst_auth_data.cpp
  DEPS feature_auth)

kiru_test(tst_auth_bloc
  SOURCES features/auth/tst_auth_bloc.cpp
  DEPS kiru_test_container)
