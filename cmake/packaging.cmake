# Installation of the programs, their manual pages, the README, the
# licence and the examples, and
# the packages that CPack makes of them: a Debian package for the native
# build, a zip for the Windows build.
#
#   cmake --install build --prefix ~/.local
#   cpack --config build/CPackConfig.cmake -B build/packages

include(GNUInstallDirs)

set(SCRAPERS_PACKAGE_NAME skedl-scrapers)
set(SCRAPERS_PACKAGE_CONTACT "skedl scrapers maintainers <scrapers@skedl.example>" CACHE STRING
  "Maintainer named in the packages (Name <address>)")

set(scrapers_generated_dir ${PROJECT_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${scrapers_generated_dir})

# The manual pages are made from man/NAME.1.in when the build is
# configured, with the project's VERSION in their footer, and made again
# (with their derived forms below) whenever a source page changes.
# The reply reasons that DIAGNOSTICS lists come from net/reply_rule.h
# (through facts.cmake), in the pages' own spelling: a hyphen as \-, a
# figure as an italic N, a status as the example 503.
foreach(reason cut_off unreadable_length transfer_coded content_coded no_status_line over_limit_mib too_slow_s status)
  string(REPLACE "-" "\\-" text "${FACTS_reply_${reason}_text}")
  string(REPLACE "%d%s%s" "503 Service Unavailable" text "${text}")
  string(REPLACE "%d" "\\fIN\\fP" text "${text}")
  set(man_reply_${reason} "${text}")
endforeach()

# The pause of net/pause.h in seconds (its ceiling to the hundredth), and
# the progress examples that follow from it: with downloads that take the
# pause alone, the 219 trains left at the 12th of 230 and the 41 boards
# left at the 8th of 48, in whole minutes as the progress line rounds them.
math(EXPR man_pause_floor_s "${FACTS_pause_floor_us} / 1000000")
math(EXPR ceiling_whole "${FACTS_pause_ceiling_us} / 1000000")
math(EXPR ceiling_hundredths "${FACTS_pause_ceiling_us} % 1000000 / 10000 + 100")
string(SUBSTRING "${ceiling_hundredths}" 1 2 ceiling_hundredths)
set(man_pause_ceiling_s "${ceiling_whole}.${ceiling_hundredths}")
math(EXPR man_trains_min_left "(219 * ${FACTS_pause_floor_us} / 1000000 + 30) / 60")
math(EXPR man_boards_min_left "(41 * ${FACTS_pause_floor_us} / 1000000 + 30) / 60")

set(scrapers_manual_pages "")
foreach(name boardscrape trainscrape skedlchart skedlgtfs)
  configure_file(${PROJECT_SOURCE_DIR}/man/${name}.1.in ${scrapers_generated_dir}/${name}.1 @ONLY)
  list(APPEND scrapers_manual_pages ${scrapers_generated_dir}/${name}.1)
endforeach()

# Plain-text renderings for systems without man (the Windows zip). Puts
# the list of files made into `out_files`; empty when neither groff nor
# mandoc is at hand.
function(scrapers_render_manual_pages out_files)
  find_program(SCRAPERS_GROFF groff)
  find_program(SCRAPERS_MANDOC mandoc)
  set(made "")
  foreach(page IN LISTS scrapers_manual_pages)
    get_filename_component(name ${page} NAME_WE)
    set(text ${scrapers_generated_dir}/${name}.txt)
    if(SCRAPERS_GROFF)
      # -P-cbou: plain characters, no bold, underline or overstriking.
      execute_process(COMMAND ${SCRAPERS_GROFF} -man -Tascii -P-cbou ${page}
        OUTPUT_FILE ${text} RESULT_VARIABLE failed)
    elseif(SCRAPERS_MANDOC)
      execute_process(COMMAND ${SCRAPERS_MANDOC} -man -T ascii ${page}
        OUTPUT_VARIABLE rendered RESULT_VARIABLE failed)
      # mandoc marks bold and underline by overstriking with backspaces.
      string(ASCII 8 backspace)
      string(REGEX REPLACE ".${backspace}" "" rendered "${rendered}")
      file(WRITE ${text} "${rendered}")
    else()
      message(STATUS "Neither groff nor mandoc found: no text renderings of the manual pages")
      return()
    endif()
    if(failed)
      message(FATAL_ERROR "Cannot render ${page} as text")
    endif()
    list(APPEND made ${text})
  endforeach()
  set(${out_files} ${made} PARENT_SCOPE)
endfunction()

# The pages compressed as Debian wants them (gzip -9n, so that the same
# page always gives the same bytes), or the sources when there is no gzip.
function(scrapers_compress_manual_pages out_files)
  find_program(SCRAPERS_GZIP gzip)
  if(NOT SCRAPERS_GZIP)
    set(${out_files} ${scrapers_manual_pages} PARENT_SCOPE)
    return()
  endif()
  set(made "")
  foreach(page IN LISTS scrapers_manual_pages)
    get_filename_component(name ${page} NAME)
    set(compressed ${scrapers_generated_dir}/${name}.gz)
    execute_process(COMMAND ${SCRAPERS_GZIP} -9nc ${page}
      OUTPUT_FILE ${compressed} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "Cannot compress ${page}")
    endif()
    list(APPEND made ${compressed})
  endforeach()
  set(${out_files} ${made} PARENT_SCOPE)
endfunction()

# The example pages and the demo site, which the README's guide uses; not
# run-demo, which builds from the source tree.
function(scrapers_install_examples destination)
  install(DIRECTORY
      ${PROJECT_SOURCE_DIR}/examples/boardscrape
      ${PROJECT_SOURCE_DIR}/examples/trainscrape
      ${PROJECT_SOURCE_DIR}/examples/skedlgtfs
      ${PROJECT_SOURCE_DIR}/examples/busy-day
      ${PROJECT_SOURCE_DIR}/examples/site
    DESTINATION ${destination})
  install(FILES
      ${PROJECT_SOURCE_DIR}/examples/demo_server.py
      ${PROJECT_SOURCE_DIR}/examples/request_target.py
    DESTINATION ${destination})
endfunction()

# The copyright file and the changelog of the Debian package, as Debian
# wants them in /usr/share/doc/PACKAGE: the licence in the machine-readable
# copyright format, and the changelog compressed (gzip -9n). Puts the
# files made into `out_files`.
function(scrapers_make_debian_documents out_files)
  set(debian_dir ${PROJECT_BINARY_DIR}/debian)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/copyright.in ${debian_dir}/copyright @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.in ${debian_dir}/changelog @ONLY)
  find_program(SCRAPERS_GZIP gzip)
  if(NOT SCRAPERS_GZIP)
    set(${out_files} ${debian_dir}/copyright ${debian_dir}/changelog PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND ${SCRAPERS_GZIP} -9nc ${debian_dir}/changelog
    OUTPUT_FILE ${debian_dir}/changelog.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot compress ${debian_dir}/changelog")
  endif()
  set(${out_files} ${debian_dir}/copyright ${debian_dir}/changelog.gz PARENT_SCOPE)
endfunction()

if(WIN32)
  # The zip unpacks into one folder that holds the programs, the README,
  # the licence, the manual pages as text and their sources under
  # man/man1.
  install(TARGETS boardscrape trainscrape skedlchart skedlgtfs RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  scrapers_render_manual_pages(scrapers_text_pages)
  if(scrapers_text_pages)
    install(FILES ${scrapers_text_pages} DESTINATION .)
  endif()
  install(FILES ${scrapers_manual_pages} DESTINATION man/man1)
  scrapers_install_examples(examples)
else()
  install(TARGETS boardscrape trainscrape skedlchart skedlgtfs RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  scrapers_compress_manual_pages(scrapers_installed_pages)
  install(FILES ${scrapers_installed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  scrapers_make_debian_documents(scrapers_debian_documents)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${scrapers_debian_documents}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${SCRAPERS_PACKAGE_NAME})
  scrapers_install_examples(${CMAKE_INSTALL_DATAROOTDIR}/doc/${SCRAPERS_PACKAGE_NAME}/examples)
endif()

set(CPACK_PACKAGE_NAME ${SCRAPERS_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "skedl")
set(CPACK_PACKAGE_CONTACT "${SCRAPERS_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "harvest railway timetables from web pages as schedule text")
# Lines as the long description of a Debian package wants them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Two console programs that read saved pages of railway timetable sites,\n"
  "download the page of every train that they list, and print the\n"
  "timetables as schedule text, a plain-text list of train records that\n"
  "timetable tools read.\n"
  "\n"
  "boardscrape works on the station boards of a French-language site;\n"
  "trainscrape works on the pages of an Italian site and keeps its train\n"
  "pages in cache files. Both speak HTTP/1.0 themselves, straight to the\n"
  "site or through the proxy that the PROXY variable names, and pause\n"
  "after every download.\n"
  "\n"
  "skedlchart draws schedule text as a time-distance chart in SVG;\n"
  "skedlgtfs writes it as a GTFS feed, with the stations' places and the\n"
  "days of service that the user gives.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${SCRAPERS_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION web)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The download script of boardscrape -l runs wget; the demo site of the
  # examples is a Python program.
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wget, python3")
  # The exact library versions come from dpkg-shlibdeps (Debian package
  # dpkg-dev, which needs file); without it the package names the C and
  # C++ runtime libraries unversioned.
  find_program(SCRAPERS_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(SCRAPERS_FILE file)
  if(SCRAPERS_DPKG_SHLIBDEPS AND SCRAPERS_FILE)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, zlib1g")
  endif()
endif()

include(CPack)
