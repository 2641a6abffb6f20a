kiru_test(tst_search_suggestions_field
  SOURCES core/widgets/search/tst_search_suggestions_field.cpp
  DEPS core_search_field kiru_test_container)
