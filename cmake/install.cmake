# cmake --install <build> --prefix <dir>: the programs and tools (each
# installed where it is built: lorbo_front_end for the programs) and the
# game script in <dir>/bin, their manual pages in <dir>/share/man/man6, the
# shipped records in <dir>/share/lorbo/games.  The game script and lorbo
# find the records there by this layout
# (bin/../share/lorbo/games), so both destinations are fixed.
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/lorbo-game DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/games/ DESTINATION share/lorbo/games
        FILES_MATCHING PATTERN "*.sav" PATTERN "index.txt")
foreach(page autoply handply lorbo lorbo-game lorbo-match lorbo-moves thinkply)
  install(FILES ${PROJECT_SOURCE_DIR}/man/${page}.6 DESTINATION share/man/man6)
endforeach()
