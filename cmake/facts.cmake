# The figures and message wordings of the programs' headers, written into
# ${CMAKE_BINARY_DIR}/facts as facts.py (which the end-to-end tests and
# bench/run import) and facts.cmake (FACTS_<constant> variables, from which
# the tests' time limits are derived). A change to one of the headers
# configures the build again, so that both follow it; a constant that the
# script cannot read stops the configuration.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(SCRAPERS_FACTS_DIR ${CMAKE_BINARY_DIR}/facts)
set(facts_writer ${CMAKE_CURRENT_LIST_DIR}/write_facts.py)
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${facts_writer} ${PROJECT_SOURCE_DIR} ${SCRAPERS_FACTS_DIR}
  RESULT_VARIABLE facts_status)
if(NOT facts_status EQUAL 0)
  message(FATAL_ERROR "cmake/write_facts.py failed: ${facts_status}")
endif()
include(${SCRAPERS_FACTS_DIR}/facts.cmake)
# The headers read, as the script lists them (FACTS_HEADERS).
set(facts_headers ${FACTS_HEADERS})
list(TRANSFORM facts_headers PREPEND ${PROJECT_SOURCE_DIR}/)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${facts_writer} ${facts_headers})
