# Files and standard output that cannot be written. The cases that
# download pause after each page: one CTest entry each, so that they run
# side by side.
add_e2e_cases(e2e_write_failures test_write_failures.FileSizeLimitTest
  train_file_too_large_is_reported_and_the_next_train_retrieved:3
  board_file_too_large_is_reported_and_not_read:49)
add_e2e_test(e2e_write_failures_standard_output_of_the_retrieval
  test_write_failures.RetrievalOutputTest LABELS slow DOWNLOADS 1)
add_e2e_test(e2e_write_failures_standard_output test_write_failures.StandardOutputTest)
add_e2e_test(e2e_write_failures_closed_pipe test_write_failures.ClosedPipeTest)
