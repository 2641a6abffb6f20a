kiru_test(tst_pdfs_data
  SOURCES features/pdfs/tst_pdfs_data.cpp
  DEPS feature_pdfs)

kiru_test(tst_pdf_reader
  SOURCES features/pdfs/tst_pdf_reader.cpp
  DEPS kiru_app kiru_test_container feature_pdfs_pages)

kiru_test(tst_pdf_download
  SOURCES features/pdfs/tst_pdf_download.cpp
  DEPS kiru_app kiru_test_container feature_pdfs_pages)

kiru_test(tst_pdf_store
  SOURCES features/pdfs/tst_pdf_store.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_pdf_detail_upload
  SOURCES features/pdfs/tst_pdf_detail_upload.cpp
  DEPS kiru_app kiru_test_container)

kiru_test(tst_pdfs_sample
  SOURCES features/pdfs/tst_pdfs_sample.cpp
  DEPS kiru_test_container kiru_sample_service)
