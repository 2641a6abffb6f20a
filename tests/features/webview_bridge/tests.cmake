kiru_test(tst_webview_bridge
  SOURCES features/webview_bridge/tst_webview_bridge.cpp
  DEPS feature_webview_bridge)
