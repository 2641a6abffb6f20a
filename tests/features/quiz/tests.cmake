kiru_test(tst_quiz_data
  SOURCES features/quiz/tst_quiz_data.cpp
  DEPS feature_quiz)

kiru_test(tst_quiz_pages
  SOURCES features/quiz/tst_quiz_pages.cpp
  DEPS kiru_app kiru_test_container)
