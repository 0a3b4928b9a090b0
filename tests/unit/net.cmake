find_package(Threads REQUIRED)
add_unit_test(net_tests
  SOURCES
    unit/net_url_test.cpp
    unit/net_connection_test.cpp
    unit/net_connect_limit_test.cpp
    unit/net_download_bounds_test.cpp
    unit/net_fetch_test.cpp
    unit/net_request_safety_test.cpp
    unit/net_silent_server_test.cpp
    unit/net_reply_rule_test.cpp
    unit/net_reply_text_test.cpp
    unit/net_pacing_test.cpp
    unit/net_loopback_server.cpp
    unit/net_test_platform_${SCRAPERS_PLATFORM}.cpp
  LIBS net common Threads::Threads)

# Host names looked up: at most five in a case, each as long as the
# resolver takes to answer.
add_unit_test(net_lookup_tests LOOKUPS 5
  SOURCES unit/net_host_address_test.cpp unit/net_test_platform_${SCRAPERS_PLATFORM}.cpp
  LIBS net common)

# The pause itself, two in a row.
add_unit_test(net_pause_tests PAUSES 2
  SOURCES unit/net_pause_test.cpp unit/net_test_platform_${SCRAPERS_PLATFORM}.cpp
  LIBS net common)
