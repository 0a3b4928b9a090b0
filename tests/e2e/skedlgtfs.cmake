add_e2e_test(e2e_skedlgtfs_run test_skedlgtfs.RunTest)
# The cases that skip on one platform or for root: each class an entry of
# its own, so that only its cases show as skipped then. The importer's
# cases, which skip without node or the importer, declare theirs in
# test_skedlgtfs.py.
add_e2e_test(e2e_skedlgtfs_file_size_limit test_skedlgtfs.FileSizeLimitTest)
add_e2e_test(e2e_skedlgtfs_shut_folder test_skedlgtfs.ShutFolderTest)
