kiru_test(tst_core_widgets_images
  SOURCES core/widgets/tst_images.cpp core/widgets/widget_test_support.cpp
  DEPS core_widgets)

kiru_test(tst_core_widgets_filters
  SOURCES core/widgets/tst_filters.cpp core/widgets/widget_test_support.cpp
  DEPS core_filter_sheets)

kiru_test(tst_core_widgets_catalog
  SOURCES core/widgets/tst_catalog.cpp core/widgets/widget_test_support.cpp
  DEPS core_widgets)

kiru_test(tst_core_widgets_brand
  SOURCES core/widgets/tst_brand.cpp core/widgets/widget_test_support.cpp
  DEPS core_widgets)

kiru_test(tst_core_widgets_feedback
  SOURCES core/widgets/tst_feedback.cpp core/widgets/widget_test_support.cpp
  DEPS core_widgets)

kiru_test(tst_core_widgets_ceremony
  SOURCES core/widgets/tst_ceremony.cpp core/widgets/widget_test_support.cpp
  DEPS core_widgets)

kiru_test(tst_core_widgets_routing
  SOURCES core/widgets/tst_routing.cpp core/widgets/widget_test_support.cpp
  DEPS core_widgets_routing)

kiru_test(tst_core_widgets_keyboard
  SOURCES core/widgets/tst_keyboard.cpp core/widgets/widget_test_support.cpp
  DEPS core_widgets core_forms)

kiru_test(tst_core_widgets_text_labels
  SOURCES core/widgets/tst_text_labels.cpp core/widgets/widget_test_support.cpp
  DEPS core_widgets)
