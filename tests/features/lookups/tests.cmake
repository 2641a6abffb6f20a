kiru_test(tst_features_lookups
  SOURCES features/lookups/tst_features_lookups.cpp
  DEPS feature_lookups kiru_test_container)
