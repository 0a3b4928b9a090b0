add_unit_test(common_tests
  SOURCES unit/common_test.cpp unit/common_file_open_test.cpp
  LIBS common)
