kiru_test(tst_author_books_data
  SOURCES features/author_books/tst_author_books_data.cpp
  DEPS feature_author_books)

kiru_test(tst_author_books_pages
  SOURCES features/author_books/tst_author_books_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_author_books_sample
  SOURCES features/author_books/tst_author_books_sample.cpp
  DEPS kiru_test_container kiru_sample_service)
