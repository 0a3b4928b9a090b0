# Files and standard output that cannot be written. The cases that
# download are declared in test_write_failures.py with their entries.
add_e2e_test(e2e_write_failures_standard_output test_write_failures.StandardOutputTest)
add_e2e_test(e2e_write_failures_closed_pipe test_write_failures.ClosedPipeTest)
