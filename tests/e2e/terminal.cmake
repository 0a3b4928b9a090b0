# What only a terminal on standard error gets. One entry per case: all
# but the last need a pseudo-terminal, which Windows lacks, and skip
# there, while the last runs on both. The cases that download
# (trainscrape pauses after a failed download too) are declared in
# test_terminal.py with their entries.
foreach(case
    a_pattern_that_matches_no_file_gets_one_line_on_a_terminal
    failure_lines_of_redirected_output_are_shown_on_the_terminal
    output_on_the_same_terminal_shows_a_failure_line_once
    without_a_terminal_every_byte_is_as_before)
  add_e2e_test(e2e_terminal_${case} test_terminal.MistakesTest.test_${case})
endforeach()
