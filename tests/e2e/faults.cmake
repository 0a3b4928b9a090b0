# Faults to survive. The cases that download pause after each page: one
# CTest entry each, so that they run side by side.
add_e2e_cases(e2e_faults_board test_faults.BoardFaultsTest
  server_closing_in_the_middle_of_a_line:4
  megabyte_lines:2
  error_page_is_kept_and_the_next_train_retrieved:3
  train_file_that_is_a_directory:2)
add_e2e_test(e2e_faults_read_only_folder test_faults.ReadOnlyFolderTest)
add_e2e_test(e2e_faults_trainscrape_server
  test_faults.TrainscrapeFaultsTest.test_cut_reply_long_cell_and_error_page LABELS slow DOWNLOADS 3)
add_e2e_test(e2e_faults_trainscrape_cache_directory
  test_faults.TrainscrapeFaultsTest.test_cache_file_that_is_a_directory)
add_e2e_test(e2e_faults_not_html test_faults.NotHtmlTest LABELS slow DOWNLOADS 1)
