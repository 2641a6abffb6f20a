kiru_test(tst_app_routes
  SOURCES app/tst_app_routes.cpp
  DEPS kiru_app)
