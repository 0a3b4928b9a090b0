add_e2e_test(e2e_skedlchart_demo test_skedlchart.DemoChartTest)
add_e2e_test(e2e_skedlchart_bad_input test_skedlchart.BadInputTest)
add_e2e_test(e2e_skedlchart_busy_day test_skedlchart.BusyDayTest)
# The browser's case, which skips without chromium, has an entry of its
# own, declared in test_skedlchart.py.
