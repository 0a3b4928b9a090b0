add_e2e_test(e2e_trainscrape test_trainscrape)
# Each download is followed by a pause of more than 3 s: one CTest entry
# per case, so that they run side by side.
add_e2e_cases(e2e_trainscrape test_trainscrape_download.TrainscrapeDownloadTest
  missing_page_is_downloaded_once_with_a_pause:1
  failed_download_leaves_no_cache_file:2)
# What is kept of a download and what is reported when nothing is.
add_e2e_cases(e2e_trainscrape_kept test_trainscrape_kept.KeptRepliesTest
  cut_replies_are_not_kept_and_tried_again:5
  reset_in_the_middle_of_a_reply_is_not_kept:2
  error_statuses_are_not_kept:4
  stale_temporary_file_is_replaced:1
  links_at_the_temporary_and_cache_names_are_never_followed:3
  page_too_large_for_the_file_size_limit_is_not_kept:3)
