kiru_test(tst_messages_data
  SOURCES features/messages/tst_messages_data.cpp
  DEPS feature_messages)

kiru_test(tst_chat_bloc
  SOURCES features/messages/tst_chat_bloc.cpp
  DEPS feature_messages)

kiru_test(tst_messages_pages
  SOURCES features/messages/tst_messages_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_messages_sample
  SOURCES features/messages/tst_messages_sample.cpp
  DEPS kiru_test_container kiru_sample_service)
