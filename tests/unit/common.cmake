add_unit_test(common_tests
  SOURCES unit/common_test.cpp
  LIBS common)
