# lorbo_front_end(<name> SOURCES <file>... [LIBRARIES <target>...]
#                 [PROGRAM <program> PROGRAM_SOURCES <file>...])
#
# Builds a player front end the one way that links: <name> is an OBJECT
# library of SOURCES (the front end's show_screen, get_next_turn and
# get_next_turn_ij, and whatever they need), with the folder it is in on
# the include path, linked to the engine and to LIBRARIES (say lorbo_search).
# With PROGRAM, it also builds that program from PROGRAM_SOURCES (main, and
# any part the unit tests replace) on the real terminal console, and
# installs it in bin.  The unit tests of a front end link <name> with
# lorbo_engine and the recording console of the tests.
#
# Why an object library: the engine calls the front end (show_screen and
# the two prompts) and the front end calls the engine.  The engine is a
# static archive; a front end in a static archive too would be searched
# once, before the engine's calls to it are known, and the link would fail.
# Objects are always linked whole.
#
#   lorbo_front_end(lorbo_think SOURCES think.cpp show_screen.cpp
#                   LIBRARIES lorbo_search
#                   PROGRAM thinkply PROGRAM_SOURCES main.cpp)
function(lorbo_front_end name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "PROGRAM" "SOURCES;LIBRARIES;PROGRAM_SOURCES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "lorbo_front_end(${name}): give SOURCES, and only the documented arguments")
  endif()
  add_library(${name} OBJECT ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC lorbo_engine ${arg_LIBRARIES})
  if(arg_PROGRAM)
    add_executable(${arg_PROGRAM} ${arg_PROGRAM_SOURCES})
    target_link_libraries(${arg_PROGRAM} PRIVATE ${name} lorbo_console)
    install(TARGETS ${arg_PROGRAM} RUNTIME DESTINATION bin)
  endif()
endfunction()
