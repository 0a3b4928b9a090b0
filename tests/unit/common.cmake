add_unit_test(common_tests
  SOURCES
    unit/common_ascii_test.cpp
    unit/common_block_store_test.cpp
    unit/common_bounded_copy_test.cpp
    unit/common_file_name_check_test.cpp
    unit/common_file_open_test.cpp
    unit/common_list_sort_test.cpp
    unit/common_name_index_test.cpp
    unit/common_report_test.cpp
    unit/common_schedule_text_test.cpp
    unit/common_text_builder_test.cpp
    unit/common_time_left_test.cpp
    unit/common_terminal_${SCRAPERS_PLATFORM}_test.cpp
  LIBS common)
