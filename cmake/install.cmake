# cmake --install <build> --prefix <dir>: the programs (installed by
# lorbo_front_end), lorbo-moves and the game script in <dir>/bin, the shipped
# records in <dir>/share/lorbo/games.  The game script finds the records
# there by this layout (bin/../share/lorbo/games), so both destinations are
# fixed.
if(TARGET lorbo-moves)
  install(TARGETS lorbo-moves RUNTIME DESTINATION bin)
endif()
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/lorbo-game DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/games/ DESTINATION share/lorbo/games
        FILES_MATCHING PATTERN "*.sav" PATTERN "index.txt")
