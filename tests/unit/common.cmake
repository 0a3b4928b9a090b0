add_unit_test(common_tests
  SOURCES unit/common_test.cpp unit/common_file_open_test.cpp unit/common_time_left_test.cpp unit/common_schedule_reader_test.cpp
    unit/common_terminal_${SCRAPERS_PLATFORM}_test.cpp
  LIBS common)
