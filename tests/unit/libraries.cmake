# Every library links on its own: each one is linked whole into an empty
# program together with only the libraries that it names itself, so that
# a symbol it uses but leaves undefined breaks the build here.
if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.24)
  foreach(library common net_sockets net boardpages boarddriver boarddownloads trainscrape_core skedlchart_core)
    add_executable(links_alone_${library} unit/links_alone_main.cpp)
    target_link_libraries(links_alone_${library} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>" scrapers_warnings)
  endforeach()
endif()
