# What only a terminal on standard error gets. The cases that download
# have an entry each, so that they run side by side.
add_e2e_test(e2e_terminal_mistakes test_terminal.MistakesTest)
add_e2e_cases(e2e_terminal_progress test_terminal.ProgressCountsTest
  board_mode_counts_every_train_and_times_the_downloads:2
  trainscrape_counts_cached_pages_but_times_only_downloads:2)
