kiru_test(tst_community_data
  SOURCES features/community/tst_community_data.cpp
  DEPS feature_community)

kiru_test(tst_review_blocs
  SOURCES features/community/tst_review_blocs.cpp
  DEPS feature_community)

kiru_test(tst_reviews_pages
  SOURCES features/community/tst_reviews_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_reviewer_studio
  SOURCES features/community/tst_reviewer_studio.cpp
  DEPS feature_community)

kiru_test(tst_review_writing_pages
  SOURCES features/community/tst_review_writing_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_lottery_lists_data
  SOURCES features/community/tst_lottery_lists_data.cpp
  DEPS feature_community kiru_test_support)

