# The download script run by the interpreters that users run it with: on
# POSIX by dash and bash with the system's wget against a loopback server,
# on Windows by Wine's cmd with a stand-in wget.exe that records what it
# was given.
# One entry per platform's case, so that the other platform's shows as
# skipped.
add_e2e_test(e2e_download_script_posix_shells test_download_script.PosixShellTest)
add_e2e_test(e2e_download_script_batch_file test_download_script.BatchFileTest)
if(SCRAPERS_PLATFORM STREQUAL "windows")
  add_executable(wget_standin e2e/wget_standin.cpp)
  target_link_libraries(wget_standin PRIVATE scrapers_warnings)
  set_target_properties(wget_standin PROPERTIES OUTPUT_NAME wget)
  set_property(TEST e2e_download_script_batch_file APPEND PROPERTY
    ENVIRONMENT "WGET_STANDIN=$<TARGET_FILE:wget_standin>")
endif()
