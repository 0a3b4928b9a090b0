add_e2e_test(e2e_trainscrape test_trainscrape)
# Each download is followed by a pause of more than 3 s: one CTest entry
# per case, so that they run side by side.
foreach(case
    missing_page_is_downloaded_once_with_a_pause
    failed_download_leaves_no_cache_file)
  add_e2e_test(e2e_trainscrape_${case}
    test_trainscrape_download.TrainscrapeDownloadTest.test_${case} LABELS slow)
endforeach()
