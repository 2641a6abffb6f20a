kiru_test(tst_form_rules
  SOURCES core/widgets/forms/tst_form_rules.cpp
  DEPS core_forms)

kiru_test(tst_form_kit
  SOURCES core/widgets/forms/tst_form_kit.cpp
  DEPS core_forms core_network)

kiru_test(tst_confirm_pop_scope
  SOURCES core/widgets/forms/tst_confirm_pop_scope.cpp
  DEPS core_forms)

kiru_test(tst_listing_fields
  SOURCES core/widgets/forms/tst_listing_fields.cpp
  DEPS core_forms kiru_test_container)

kiru_test(tst_author_search_field
  SOURCES core/widgets/forms/tst_author_search_field.cpp
  DEPS core_forms kiru_test_container)

kiru_test(tst_cover_image_picker
  SOURCES core/widgets/forms/tst_cover_image_picker.cpp
  DEPS core_forms)

kiru_test(tst_payment_proof_form
  SOURCES core/widgets/forms/tst_payment_proof_form.cpp
  DEPS core_forms core_widgets_routing)

kiru_test(tst_back_actions
  SOURCES core/widgets/forms/tst_back_actions.cpp
  DEPS core_forms core_page_navigation core_widgets_routing)
