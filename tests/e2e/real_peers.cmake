# Real peers: nginx as the site's server and tinyproxy as the proxy (the
# Debian packages nginx-light and tinyproxy). Every case downloads, with a
# pause after each page: one CTest entry per case, so that they run side
# by side, each with its own nginx and tinyproxy.
foreach(case
    board_mode_straight_to_the_server
    board_mode_through_the_proxy
    all_boards_of_a_station_through_the_proxy
    trainscrape_with_an_empty_cache_through_the_proxy)
  add_e2e_test(e2e_real_peers_${case} test_real_peers.RealPeersTest.test_${case} LABELS slow)
  # A case skipped for want of the packages shows as skipped, not passed.
  set_tests_properties(e2e_real_peers_${case} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped '")
endforeach()
