# Faults to survive. The cases that download are declared in
# test_faults.py with their entries.
add_e2e_test(e2e_faults_read_only_folder test_faults.ReadOnlyFolderTest)
add_e2e_test(e2e_faults_trainscrape_cache_directory
  test_faults.TrainscrapeFaultsTest.test_cache_file_that_is_a_directory)
add_e2e_test(e2e_faults_unanswered_connect test_faults.UnansweredConnectTest)
