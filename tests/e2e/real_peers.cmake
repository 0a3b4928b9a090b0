# Real peers: nginx as the site's server and tinyproxy as the proxy (the
# Debian packages nginx-light and tinyproxy). Every case downloads, with a
# pause after each page: one CTest entry per case, so that they run side
# by side, each with its own nginx and tinyproxy. A case skipped for want
# of the packages shows as skipped.
add_e2e_cases(e2e_real_peers test_real_peers.RealPeersTest
  board_mode_straight_to_the_server:3
  board_mode_through_the_proxy:3
  all_boards_of_a_station_through_the_proxy:51
  trainscrape_with_an_empty_cache_through_the_proxy:3)
