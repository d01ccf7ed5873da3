# The typing window and keyboard tests start the whole program in-process, from the lesson
# data file and the picture library the build makes.
foreach(test app_typing_window_paint app_keyboard_highlight app_keyboard_version30)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE ZEM_BIN_DIR="${ZEM_BIN}")
    add_dependencies(${test} lesson_data zempix)
  endif()
endforeach()
