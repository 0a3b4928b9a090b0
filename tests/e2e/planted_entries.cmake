# Links and FIFOs at the names that the programs write or read, and names
# and addresses with control bytes. The cases that download pause after
# each page: one CTest entry each, so that they run side by side.
add_e2e_cases(e2e_planted test_planted_entries.PlantedTrainFilesTest
  links_fifos_and_control_bytes_at_train_names_are_refused:2
  link_and_fifo_at_hourly_board_names_cost_their_hour_only:47)
add_e2e_test(e2e_planted_unsafe_board_address test_planted_entries.UnsafeBoardAddressTest)
add_e2e_test(e2e_planted_cache_files test_planted_entries.PlantedCacheFilesTest)
add_e2e_test(e2e_planted_forged_page_names test_planted_entries.ForgedPageNamesTest)
add_e2e_test(e2e_planted_forged_file_names test_planted_entries.ForgedFileNamesTest)
# Runs under Wine only; skipped on POSIX.
add_e2e_test(e2e_planted_windows_name_ends test_planted_entries.WindowsNameEndsTest)
