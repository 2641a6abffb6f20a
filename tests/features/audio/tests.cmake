kiru_test(tst_audio_data
  SOURCES features/audio/tst_audio_data.cpp
  DEPS feature_audio feature_audio_pages)

kiru_test(tst_audio_pages
  SOURCES features/audio/tst_audio_pages.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_audio_form_page
  SOURCES features/audio/tst_audio_form_page.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_audio_sample
  SOURCES features/audio/tst_audio_sample.cpp
  DEPS kiru_test_container kiru_sample_service)

kiru_test(tst_audio_player
  SOURCES features/audio/tst_audio_player.cpp
  DEPS kiru_app kiru_test_container kiru_sample_service Qt6::Multimedia)
