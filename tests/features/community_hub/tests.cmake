kiru_test(tst_community_hub_page
  SOURCES features/community_hub/tst_community_hub_page.cpp
  DEPS kiru_app kiru_test_container)
