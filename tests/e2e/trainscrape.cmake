add_e2e_test(e2e_trainscrape test_trainscrape)
# Each download is followed by a pause of more than 3 s: one CTest entry
# per case, so that they run side by side.
foreach(case
    missing_page_is_downloaded_once_with_a_pause
    failed_download_leaves_no_cache_file)
  add_e2e_test(e2e_trainscrape_${case}
    test_trainscrape_download.TrainscrapeDownloadTest.test_${case} LABELS slow)
endforeach()
# What is kept of a download and what is reported when nothing is: one
# CTest entry per case, as each download pauses.
foreach(case
    cut_replies_are_not_kept_and_tried_again
    reset_in_the_middle_of_a_reply_is_not_kept
    error_statuses_are_not_kept
    stale_temporary_file_is_replaced
    links_at_the_temporary_and_cache_names_are_never_followed
    page_too_large_for_the_file_size_limit_is_not_kept)
  add_e2e_test(e2e_trainscrape_kept_${case}
    test_trainscrape_kept.KeptRepliesTest.test_${case} LABELS slow)
  # Cases that cannot run on this platform say why and show as skipped.
  set_tests_properties(e2e_trainscrape_kept_${case} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped '")
endforeach()
