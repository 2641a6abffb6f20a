kiru_test(tst_form_rules
  SOURCES core/widgets/forms/tst_form_rules.cpp
  DEPS core_forms)

kiru_test(tst_form_kit
  SOURCES core/widgets/forms/tst_form_kit.cpp
  DEPS core_forms)
