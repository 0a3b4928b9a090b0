# Regression tests: faults that the fuzzers and the fault tests found or
# that need a seam of the code (a shortened receive wait).
find_package(Threads REQUIRED)
add_unit_test(regress_tests
  SOURCES
    unit/regress_silent_server_test.cpp
    unit/net_loopback_server.cpp
    unit/net_test_platform_${SCRAPERS_PLATFORM}.cpp
  LIBS net common Threads::Threads)
