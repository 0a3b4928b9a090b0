add_unit_test(skedlchart_tests
  SOURCES unit/skedlchart_harvest_test.cpp unit/skedlchart_line_test.cpp unit/skedlchart_names_test.cpp
    unit/skedlchart_chart_test.cpp unit/skedlchart_day_test.cpp
  LIBS skedlchart_core)
