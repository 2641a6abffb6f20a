kiru_test(tst_reviews_data
  SOURCES features/reviews/tst_reviews_data.cpp
  DEPS feature_reviews)

kiru_test(tst_review_blocs
  SOURCES features/reviews/tst_review_blocs.cpp
  DEPS feature_reviews)

kiru_test(tst_reviews_pages
  SOURCES features/reviews/tst_reviews_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_reviewer_studio
  SOURCES features/reviews/tst_reviewer_studio.cpp
  DEPS feature_reviews)

kiru_test(tst_review_writing_pages
  SOURCES features/reviews/tst_review_writing_pages.cpp
  DEPS kiru_app kiru_test_container)
