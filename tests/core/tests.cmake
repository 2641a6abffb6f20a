kiru_test(tst_core_utils
  SOURCES core/utils/tst_core_utils.cpp
  DEPS core_utils core_constants)

kiru_test(tst_core_network
  SOURCES core/network/tst_core_network.cpp
  DEPS core_network)

kiru_test(tst_core_state
  SOURCES core/state/tst_core_state.cpp
  DEPS core_di core_state)
