# The Debian package made with CPack, installed into a temporary root and
# run on the examples; and the manual pages, linted. The programs must
# have been built (ctest runs after the full build).
find_package(Python3 COMPONENTS Interpreter REQUIRED)

set(package_test_dir ${CMAKE_CURRENT_LIST_DIR})
# Run by the end-to-end tests' run_cases.py, so that a case that skips (a
# tool that only root could install) shows as skipped.
set(package_run_cases ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/../e2e/run_cases.py)

# cpack packs the built programs, dpkg unpacks them, the programs run on
# the examples and lintian checks the package: about 19 s on a machine
# loaded three times over its cores here, 54 s on a slower one; the limit
# is three times the most seen.
add_test(NAME package_deb
  COMMAND ${package_run_cases} test_package.DebianPackage
  WORKING_DIRECTORY ${package_test_dir})
set_tests_properties(package_deb PROPERTIES
  LABELS package
  TIMEOUT 180
  SKIP_RETURN_CODE 77
  ENVIRONMENT "PYTHONPATH=${package_test_dir};PYTHONDONTWRITEBYTECODE=1;CPACK_COMMAND=${CMAKE_CPACK_COMMAND};CPACK_CONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake;BOARDSCRAPE=$<TARGET_FILE:boardscrape>;TRAINSCRAPE=$<TARGET_FILE:trainscrape>;SKEDLCHART=$<TARGET_FILE:skedlchart>;SKEDLGTFS=$<TARGET_FILE:skedlgtfs>;SOURCE_DIR=${PROJECT_SOURCE_DIR};PACKAGE_VERSION=${PROJECT_VERSION};MANUAL_PAGES_DIR=${PROJECT_BINARY_DIR}/man")

add_test(NAME manual_pages_lint
  COMMAND ${package_run_cases} test_package.ManualPages
  WORKING_DIRECTORY ${package_test_dir})
set_tests_properties(manual_pages_lint PROPERTIES
  LABELS package
  TIMEOUT 30
  SKIP_RETURN_CODE 77
  ENVIRONMENT "PYTHONPATH=${package_test_dir};PYTHONDONTWRITEBYTECODE=1;SOURCE_DIR=${PROJECT_SOURCE_DIR};PACKAGE_VERSION=${PROJECT_VERSION};MANUAL_PAGES_DIR=${PROJECT_BINARY_DIR}/man")
