add_unit_test(skedlgtfs_tests
  SOURCES unit/skedlgtfs_feed_test.cpp unit/skedlgtfs_parts_test.cpp unit/skedlgtfs_rules.cpp
    unit/skedlgtfs_stations_read_test.cpp
  LIBS skedlgtfs_core)
