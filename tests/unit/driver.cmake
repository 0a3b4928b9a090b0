# The boardscrape driver: wildcard matching, file sets, script mode and the
# mode table. The mode table's steps that belong to other areas are
# recording fakes that driver_mode_test.cpp passes to the run.
set(driver_test_sources
  unit/driver_wildcard_test.cpp
  unit/driver_file_set_test.cpp
  unit/driver_script_test.cpp
  unit/driver_saved_link_list_test.cpp
  unit/driver_mode_test.cpp
)
# Cases that only one platform's file names can show.
list(APPEND driver_test_sources unit/driver_file_set_${SCRAPERS_PLATFORM}_test.cpp)
add_unit_test(driver_tests
  SOURCES ${driver_test_sources}
  LIBS boarddriver)
