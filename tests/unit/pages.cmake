add_unit_test(pages_tests
  SOURCES
    unit/pages_buffer_test.cpp
    unit/pages_search_test.cpp
    unit/pages_extract_test.cpp
    unit/pages_scan_test.cpp
    unit/pages_train_test.cpp
    unit/pages_board_test.cpp
    unit/pages_train_list_test.cpp
    unit/pages_examples_test.cpp
    unit/pages_nasty_test.cpp
    unit/pages_saved_form_test.cpp
    unit/pages_search_end_test.cpp
    unit/guard_page_${SCRAPERS_PLATFORM}.cpp
  LIBS boardpages common)
