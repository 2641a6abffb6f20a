kiru_test(tst_container
  SOURCES app/tst_container.cpp
  DEPS kiru_test_container)

kiru_test(tst_sample_session
  SOURCES app/tst_sample_session.cpp
  DEPS kiru_test_container kiru_sample_service)

kiru_test(tst_app_routes
  SOURCES app/tst_app_routes.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_kiru_books_app
  SOURCES app/tst_kiru_books_app.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_app_accessibility
  SOURCES app/tst_app_accessibility.cpp core/widgets/widget_test_support.cpp
  DEPS kiru_app kiru_test_container kiru_sample_service)

kiru_test(tst_form_refusals
  SOURCES app/tst_form_refusals.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_app_focus
  SOURCES app/tst_app_focus.cpp
  DEPS kiru_app kiru_test_container kiru_sample_service)

kiru_test(tst_app_dialogs
  SOURCES app/tst_app_dialogs.cpp
  DEPS kiru_app kiru_test_container kiru_sample_service)
