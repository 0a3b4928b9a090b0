# Files and standard output that cannot be written. The cases that
# download pause after each page: one CTest entry each, so that they run
# side by side.
add_e2e_test(e2e_write_failures_train_file_too_large_is_reported_and_the_next_train_retrieved
  test_write_failures.FileSizeLimitTest.test_train_file_too_large_is_reported_and_the_next_train_retrieved
  LABELS slow DOWNLOADS 3)
add_e2e_test(e2e_write_failures_board_file_too_large_is_reported_and_not_read
  test_write_failures.FileSizeLimitTest.test_board_file_too_large_is_reported_and_not_read
  LABELS slow DOWNLOADS 49)
foreach(case
    train_file_too_large_is_reported_and_the_next_train_retrieved
    board_file_too_large_is_reported_and_not_read)
  set_tests_properties(e2e_write_failures_${case} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped '")
endforeach()
add_e2e_test(e2e_write_failures_standard_output_of_the_retrieval
  test_write_failures.RetrievalOutputTest LABELS slow DOWNLOADS 1)
add_e2e_test(e2e_write_failures_standard_output test_write_failures.StandardOutputTest)
add_e2e_test(e2e_write_failures_closed_pipe test_write_failures.ClosedPipeTest)
set_tests_properties(e2e_write_failures_closed_pipe PROPERTIES SKIP_REGULAR_EXPRESSION "skipped '")
