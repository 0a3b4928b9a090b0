# Hidden names and unsafe addresses from pages. The board case downloads
# and is declared in test_passed_over.py with its entry.
add_e2e_test(e2e_passed_over_script test_passed_over.ScriptTest)
add_e2e_test(e2e_passed_over_trainscrape test_passed_over.TrainscrapeTest)
