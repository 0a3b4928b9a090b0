# trainscrape: train page links, the page cache (from files on disk; the
# downloads are tried end to end) and the route page parser.
add_unit_test(trainscrape_tests
  SOURCES
    unit/trainscrape_links_test.cpp
    unit/trainscrape_cache_test.cpp
    unit/trainscrape_reply_check_test.cpp
    unit/trainscrape_route_test.cpp
    unit/trainscrape_saved_form_test.cpp
    unit/trainscrape_route_passing_test.cpp
  LIBS trainscrape_core)
# The cache's downloads, with the pause of download_seams.cpp in the place
# of the programs' own.
find_package(Threads REQUIRED)
add_unit_test(trainscrape_download_tests
  SOURCES
    unit/trainscrape_download_test.cpp
    unit/download_seams.cpp
    unit/net_loopback_server.cpp
    unit/net_test_platform_${SCRAPERS_PLATFORM}.cpp
  LIBS trainscrape_core Threads::Threads)
