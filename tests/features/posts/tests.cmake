kiru_test(tst_posts_data
  SOURCES features/posts/tst_posts_data.cpp
  DEPS feature_posts)

kiru_test(tst_posts_blocs
  SOURCES features/posts/tst_posts_blocs.cpp
  DEPS feature_posts kiru_test_container)

kiru_test(tst_posts_pages
  SOURCES features/posts/tst_posts_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_post_connections_picker
  SOURCES features/posts/tst_post_connections_picker.cpp
  DEPS feature_connections_widgets)
