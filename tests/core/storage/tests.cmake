kiru_test(tst_core_storage
  SOURCES core/storage/tst_core_storage.cpp
  DEPS core_storage)
