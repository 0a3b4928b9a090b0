add_e2e_test(e2e_trainscrape test_trainscrape)
# The cases that download, in test_trainscrape_download.py and
# test_trainscrape_kept.py (what is kept of a download and what is
# reported when nothing is), are declared there with their entries.
