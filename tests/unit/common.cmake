add_unit_test(common_tests
  SOURCES
    unit/common_ascii_test.cpp
    unit/common_block_store_test.cpp
    unit/common_bounded_copy_test.cpp
    unit/common_file_name_check_test.cpp
    unit/common_file_open_test.cpp
    unit/common_saved_page_test.cpp
    unit/common_moved_links_test.cpp
    unit/common_list_sort_test.cpp
    unit/common_name_index_test.cpp
    unit/common_report_test.cpp
    unit/common_schedule_reader_test.cpp
    unit/common_schedule_text_test.cpp
    unit/common_stream_rest_test.cpp
    unit/common_text_builder_test.cpp
    unit/common_time_left_test.cpp
    unit/common_terminal_${SCRAPERS_PLATFORM}_test.cpp
  LIBS common boarddriver)
if(NOT WIN32)
  target_sources(common_tests PRIVATE unit/common_file_size_signal_posix_test.cpp)
endif()
# A binary of its own: it asks the sanitizers' allocator to fail a request
# it cannot meet, as the system's does, which the other cases need not.
add_unit_test(common_alloc_tests
  SOURCES unit/common_alloc_test.cpp
  LIBS common)
