kiru_test(tst_moderation_data
  SOURCES features/moderation/tst_moderation_data.cpp
  DEPS kiru_test_container)

kiru_test(tst_moderation_views
  SOURCES features/moderation/tst_moderation_views.cpp
  DEPS kiru_app kiru_test_container)
