kiru_test(tst_books_data
  SOURCES features/books/tst_books_data.cpp
  DEPS feature_books)

kiru_test(tst_book_detail_bloc
  SOURCES features/books/tst_book_detail_bloc.cpp
  DEPS feature_books)

kiru_test(tst_books_bloc
  SOURCES features/books/tst_books_bloc.cpp
  DEPS feature_books)

kiru_test(tst_books_pages
  SOURCES features/books/tst_books_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_book_detail_related
  SOURCES features/books/tst_book_detail_related.cpp
  DEPS kiru_app kiru_test_container)
