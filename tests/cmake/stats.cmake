# Scripted runs of a person's session in the workspace: tests/scripts/workspace_NAME.script
# (or a sequence workspace_NAME.1.script, workspace_NAME.2.script, ...) with the .expected,
# .ini and .ini.expected twins that the app_ runs have. The app_ runner (app.cmake) carries
# them out, from copies under the names it looks for.

if(CMAKE_SCRIPT_MODE_FILE OR NOT TARGET zembrapp-headless)
  return()
endif()

set(ZEM_WORKSPACE_SCRIPTS ${CMAKE_BINARY_DIR}/workspace_scripts)
file(GLOB workspace_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../scripts/workspace_*)
set(workspace_runs)
foreach(path IN LISTS workspace_files)
  get_filename_component(file ${path} NAME)
  string(REGEX REPLACE "^workspace_" "app_" copy ${file})
  configure_file(${path} ${ZEM_WORKSPACE_SCRIPTS}/${copy} COPYONLY)
  if(file MATCHES "^workspace_(.*)\\.script$")
    string(REGEX REPLACE "\\.[0-9]$" "" name ${CMAKE_MATCH_1})
    list(APPEND workspace_runs ${name})
  endif()
endforeach()
list(REMOVE_DUPLICATES workspace_runs)

foreach(name IN LISTS workspace_runs)
  add_test(NAME workspace_script_${name}
           COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DPROGRAM=$<TARGET_FILE:zembrapp-headless>
                   -DSCRIPTS=${ZEM_WORKSPACE_SCRIPTS} -DBIN=${ZEM_BIN}
                   -DRUN_DIR=${CMAKE_BINARY_DIR}/workspace_runs/${name}
                   -P ${CMAKE_CURRENT_LIST_DIR}/app.cmake)
endforeach()
