# What only a terminal on standard error gets. One entry per case: all
# but the last of the first list need a pseudo-terminal, which Windows
# lacks, and skip there, while the last runs on both. The cases that
# download (trainscrape pauses after a failed download too) run side by
# side.
foreach(case
    a_pattern_that_matches_no_file_gets_one_line_on_a_terminal
    failure_lines_of_redirected_output_are_shown_on_the_terminal
    output_on_the_same_terminal_shows_a_failure_line_once
    without_a_terminal_every_byte_is_as_before)
  add_e2e_test(e2e_terminal_${case} test_terminal.MistakesTest.test_${case})
endforeach()
add_e2e_cases(e2e_terminal test_terminal.MistakesTest
  trainscrape_shows_its_failure_lines_on_the_terminal:1)
add_e2e_cases(e2e_terminal_progress test_terminal.ProgressCountsTest
  board_mode_counts_every_train_and_times_the_downloads:2
  all_boards_mode_counts_the_boards_of_the_station:1
  trainscrape_counts_cached_pages_but_times_only_downloads:2)
