add_e2e_test(e2e_skedlgtfs_run test_skedlgtfs.RunTest)
# The importer's cases skip without node or the importer: an entry of
# their own, so that only they show as skipped then.
add_e2e_test(e2e_skedlgtfs_import test_skedlgtfs.ImporterTest)
