# Hidden names and unsafe addresses from pages. The board case downloads,
# with a pause after each page: its own CTest entry.
add_e2e_test(e2e_passed_over_board_retrieval test_passed_over.BoardRetrievalTest LABELS slow DOWNLOADS 2)
add_e2e_test(e2e_passed_over_script test_passed_over.ScriptTest)
add_e2e_test(e2e_passed_over_trainscrape test_passed_over.TrainscrapeTest)
