# cmake --install <build> --prefix <dir>: both programs, lorbo-moves and the
# game script in <dir>/bin, the shipped records in <dir>/share/lorbo/games.  The game
# script finds the records there by this layout (bin/../share/lorbo/games),
# so both destinations are fixed.
foreach(program autoply handply lorbo-moves)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION bin)
  endif()
endforeach()
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/lorbo-game DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/games/ DESTINATION share/lorbo/games
        FILES_MATCHING PATTERN "*.sav" PATTERN "index.txt")
