add_e2e_test(e2e_skedlgtfs_run test_skedlgtfs.RunTest)
# The cases that skip on one platform or for root, and the importer's,
# which skip without node or the importer: each class an entry of its
# own, so that only its cases show as skipped then.
add_e2e_test(e2e_skedlgtfs_file_size_limit test_skedlgtfs.FileSizeLimitTest)
add_e2e_test(e2e_skedlgtfs_shut_folder test_skedlgtfs.ShutFolderTest)
add_e2e_test(e2e_skedlgtfs_import test_skedlgtfs.ImporterTest)
