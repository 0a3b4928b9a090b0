# Files and standard output that cannot be written. The cases that
# download pause after each page: one CTest entry each, so that they run
# side by side.
foreach(case
    train_file_too_large_is_reported_and_the_next_train_retrieved
    board_file_too_large_is_reported_and_not_read)
  add_e2e_test(e2e_write_failures_${case} test_write_failures.FileSizeLimitTest.test_${case} LABELS slow)
  set_tests_properties(e2e_write_failures_${case} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped '")
endforeach()
add_e2e_test(e2e_write_failures_standard_output_of_the_retrieval
  test_write_failures.RetrievalOutputTest LABELS slow)
add_e2e_test(e2e_write_failures_standard_output test_write_failures.StandardOutputTest)
add_e2e_test(e2e_write_failures_closed_pipe test_write_failures.ClosedPipeTest)
set_tests_properties(e2e_write_failures_closed_pipe PROPERTIES SKIP_REGULAR_EXPRESSION "skipped '")
