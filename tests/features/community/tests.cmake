kiru_test(tst_community_lists_data
  SOURCES features/community/tst_community_lists_data.cpp
  DEPS feature_community kiru_test_support)
