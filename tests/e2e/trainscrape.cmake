add_e2e_test(e2e_trainscrape test_trainscrape)
# Each download is followed by a pause of more than 3 s: one CTest entry
# per case, so that they run side by side.
add_e2e_cases(e2e_trainscrape test_trainscrape_download.TrainscrapeDownloadTest
  missing_page_is_downloaded_once_with_a_pause:1
  failed_download_leaves_no_cache_file:2)
