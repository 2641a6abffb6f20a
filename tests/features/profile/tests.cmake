kiru_test(tst_profile_data
  SOURCES features/profile/tst_profile_data.cpp
  DEPS kiru_test_container)

kiru_test(tst_profile_states
  SOURCES features/profile/tst_profile_states.cpp
  DEPS kiru_test_container)
