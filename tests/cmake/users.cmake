# Scripted runs of the user dialogs and the recent-users list in zembrapp-headless.
#
# tests/scripts/users_NAME.script (or a sequence users_NAME.1.script, ...) with its
# .expected twins, and optionally users_NAME.ini (the settings file at the start) and
# users_NAME.ini.expected (the settings file at the end). They run through the runner of
# app.cmake: each file is staged in the build tree under the name that runner looks for,
# app_users_NAME..., and the run is called app_script_users_NAME.
if(NOT TARGET zembrapp-headless)
  return()
endif()

set(users_stage ${CMAKE_BINARY_DIR}/users_scripts)
file(GLOB users_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../scripts/users_*)
set(users_runs)
foreach(source IN LISTS users_files)
  get_filename_component(file ${source} NAME)
  configure_file(${source} ${users_stage}/app_${file} COPYONLY)
  if(file MATCHES "^(users_[^.]*)(\\.[0-9])?\\.script$")
    list(APPEND users_runs ${CMAKE_MATCH_1})
  endif()
endforeach()
list(REMOVE_DUPLICATES users_runs)

foreach(name IN LISTS users_runs)
  add_test(NAME app_script_${name}
           COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DPROGRAM=$<TARGET_FILE:zembrapp-headless>
                   -DSCRIPTS=${users_stage} -DBIN=${ZEM_BIN}
                   -DRUN_DIR=${CMAKE_BINARY_DIR}/app_runs/${name}
                   -P ${CMAKE_CURRENT_LIST_DIR}/app.cmake)
endforeach()
