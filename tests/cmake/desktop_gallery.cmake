# The typing game played on the desktop build under a private Xvfb with real key events
# (tests/desktop/gallery_game.sh).
if(NOT TARGET zembrapp)
  return()
endif()
add_test(NAME desktop_gallery_game
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../desktop/gallery_game.sh ${ZEM_BIN}
                 ${CMAKE_CURRENT_LIST_DIR}/../scripts/gallery_game.ini)
set_tests_properties(desktop_gallery_game PROPERTIES TIMEOUT 60)
