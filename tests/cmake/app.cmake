# The in-process program tests start from the lesson data file and the picture library the
# build makes.
foreach(test app_menus_modes app_shell_lifecycle app_users_list_selection)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE ZEM_BIN_DIR="${ZEM_BIN}")
    add_dependencies(${test} lesson_data zempix)
  endif()
endforeach()
