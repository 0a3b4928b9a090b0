# trainscrape: train page links, the page cache (from files on disk; the
# downloads are tried end to end) and the route page parser.
add_unit_test(trainscrape_tests
  SOURCES
    unit/trainscrape_links_test.cpp
    unit/trainscrape_cache_test.cpp
    unit/trainscrape_reply_check_test.cpp
    unit/trainscrape_route_test.cpp
    unit/trainscrape_saved_form_test.cpp
  LIBS trainscrape_core)
