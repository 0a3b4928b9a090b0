# Retrieval and hourly boards, fast: the pause and the terminal test of
# download_seams.cpp stand in for the programs' own, and each page comes
# from a loopback server.
find_package(Threads REQUIRED)
add_unit_test(retrieval_tests
  SOURCES
    unit/retrieval_test.cpp
    unit/net_download_progress_test.cpp
    unit/download_seams.cpp
    unit/net_loopback_server.cpp
    unit/net_test_platform_${SCRAPERS_PLATFORM}.cpp
  LIBS boarddownloads Threads::Threads)
