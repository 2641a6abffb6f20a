kiru_test(tst_core_utils
  SOURCES core/utils/tst_core_utils.cpp
  DEPS core_utils core_constants)

kiru_test(tst_core_network
  SOURCES core/network/tst_core_network.cpp
  DEPS core_network)
