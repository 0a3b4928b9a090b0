add_unit_test(skedlgtfs_tests
  SOURCES unit/skedlgtfs_feed_test.cpp unit/skedlgtfs_parts_test.cpp unit/skedlgtfs_rules.cpp
  LIBS skedlgtfs_core)
