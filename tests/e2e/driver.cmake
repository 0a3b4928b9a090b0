add_e2e_test(e2e_boardscrape_offline_train_pages test_boardscrape_offline.TrainPageModeTest)
add_e2e_test(e2e_boardscrape_offline_other_modes test_boardscrape_offline.OtherModesTest)
add_e2e_test(e2e_boardscrape_offline_unopenable_file test_boardscrape_offline.UnopenableFileTest)
# One entry per case: two of them run on one platform only and skip on
# the other.
foreach(case
    a_pipe_a_file_or_the_null_device_gets_no_note
    a_terminal_gets_one_line_and_the_page_is_read_until_end_of_file
    the_nul_device_of_cmd_gets_no_note)
  add_e2e_test(e2e_boardscrape_offline_stdin_${case}
    test_boardscrape_offline.StandardInputModeTest.test_${case})
endforeach()
