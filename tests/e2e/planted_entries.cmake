# Links and FIFOs at the names that the programs write or read, and names
# and addresses with control bytes. The cases that download are declared
# in test_planted_entries.py with their entries.
add_e2e_test(e2e_planted_unsafe_board_address test_planted_entries.UnsafeBoardAddressTest)
add_e2e_test(e2e_planted_cache_files test_planted_entries.PlantedCacheFilesTest)
# Skipped under Wine: the host's FIFOs are not FIFOs to the Windows build.
add_e2e_test(e2e_planted_matched_fifos test_planted_entries.MatchedFifosTest)
add_e2e_test(e2e_planted_forged_page_names test_planted_entries.ForgedPageNamesTest)
add_e2e_test(e2e_planted_forged_file_names test_planted_entries.ForgedFileNamesTest)
# Runs under Wine only; skipped on POSIX.
add_e2e_test(e2e_planted_windows_name_ends test_planted_entries.WindowsNameEndsTest)
