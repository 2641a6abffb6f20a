kiru_test(tst_posts_data
  SOURCES features/posts/tst_posts_data.cpp
  DEPS feature_posts)
