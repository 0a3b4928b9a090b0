# The README's commands, run as written in a fresh clone after
# examples/run-demo (tests/readme/test_readme_commands.py). Native builds
# only: the commands build and run the native programs of the clone, so
# the sanitizer and Windows suites would run the same again.
add_test(NAME readme_commands
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/e2e/run_cases.py test_readme_commands
  WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
# About 2 minutes here (two builds of the programs, and the downloads of
# the demo, each followed by the pause); the limit leaves room for a busy
# machine.
set_tests_properties(readme_commands PROPERTIES
  LABELS "readme;slow"
  TIMEOUT 900
  SKIP_RETURN_CODE 77
  ENVIRONMENT "PYTHONPATH=${CMAKE_CURRENT_LIST_DIR};PYTHONDONTWRITEBYTECODE=1;SOURCE_DIR=${PROJECT_SOURCE_DIR}")

# A user without the tools: configuring without GoogleTest, and run-all
# without root on a machine without the build's tools (about 2 s each).
foreach(entry IN ITEMS MissingGoogleTest RunAllWithoutBuildTools)
  add_test(NAME setup_${entry}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/e2e/run_cases.py test_missing_tools.${entry}
    WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
  set_tests_properties(setup_${entry} PROPERTIES
    LABELS setup
    TIMEOUT 240
    SKIP_RETURN_CODE 77
    ENVIRONMENT "PYTHONPATH=${CMAKE_CURRENT_LIST_DIR};PYTHONDONTWRITEBYTECODE=1;SOURCE_DIR=${PROJECT_SOURCE_DIR};CMAKE_COMMAND=${CMAKE_COMMAND}")
endforeach()
