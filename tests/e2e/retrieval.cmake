foreach(case
    trains_are_downloaded_in_name_order_with_a_pause
    retrieval_stops_at_the_first_failed_download
    unsafe_and_overlong_trains_are_passed_over
    records_made_are_kept_when_the_run_is_stopped
    empty_train_list_prints_only_the_progress_line)
  add_e2e_test(e2e_retrieval_${case} test_retrieval.RetrievalTest.test_${case} LABELS slow)
endforeach()
