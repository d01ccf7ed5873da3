# Scripted runs of the whole program in zembrapp-headless.
#
# A run NAME is tests/scripts/app_NAME.script, or a sequence app_NAME.1.script,
# app_NAME.2.script, ... run one after the other in the same program directory (a start
# that depends on what the previous one left behind). Each script's output must equal its
# .expected twin. The program directory starts with the lesson data file and the picture
# library (not for runs named *no_pictures*), and with app_NAME.ini as the settings file
# when there is one; after the last script the settings file must equal app_NAME.ini.expected
# when there is one (an empty one: no settings file may be written).
#
# The same file is the runner: cmake -DNAME= -DPROGRAM= -DSCRIPTS= -DBIN= -DRUN_DIR= -P app.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${RUN_DIR})
  file(MAKE_DIRECTORY ${RUN_DIR})
  if(EXISTS ${BIN}/zembrapp.dat)
    file(COPY ${BIN}/zembrapp.dat DESTINATION ${RUN_DIR})
  endif()
  if(NOT NAME MATCHES "no_pictures")
    file(COPY ${BIN}/libzempix.so DESTINATION ${RUN_DIR})
  endif()
  if(EXISTS ${SCRIPTS}/app_${NAME}.ini)
    configure_file(${SCRIPTS}/app_${NAME}.ini ${RUN_DIR}/zembrapp.ini COPYONLY)
  endif()

  file(GLOB runs ${SCRIPTS}/app_${NAME}.script ${SCRIPTS}/app_${NAME}.[0-9].script)
  list(SORT runs)
  foreach(script IN LISTS runs)
    string(REGEX REPLACE "\\.script$" ".expected" expected_file ${script})
    execute_process(COMMAND ${PROGRAM} --dir ${RUN_DIR} ${script}
                    WORKING_DIRECTORY ${RUN_DIR}
                    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
    file(READ ${expected_file} expected)
    if(NOT actual STREQUAL expected)
      file(WRITE ${RUN_DIR}/actual.txt "${actual}")
      message(FATAL_ERROR "${script}: output differs (exit status ${status})\n"
                          "--- expected\n${expected}--- actual (${RUN_DIR}/actual.txt)\n"
                          "${actual}${errors}")
    endif()
  endforeach()

  if(EXISTS ${SCRIPTS}/app_${NAME}.ini.expected)
    file(READ ${SCRIPTS}/app_${NAME}.ini.expected expected)
    set(actual "")
    if(EXISTS ${RUN_DIR}/zembrapp.ini)
      file(READ ${RUN_DIR}/zembrapp.ini actual)
    endif()
    if(NOT actual STREQUAL expected)
      message(FATAL_ERROR "app_${NAME}: settings file differs\n--- expected\n${expected}"
                          "--- actual\n${actual}")
    endif()
  endif()
  return()
endif()

# The in-process program tests start from the lesson data file and the picture library the
# build makes.
foreach(test app_menus_modes app_shell_lifecycle)
  if(TARGET ${test})
    target_compile_definitions(${test} PRIVATE ZEM_BIN_DIR="${ZEM_BIN}")
    add_dependencies(${test} lesson_data zempix)
  endif()
endforeach()

if(NOT TARGET zembrapp-headless)
  return()
endif()

set(ZEM_APP_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/../scripts)
file(GLOB app_scripts CONFIGURE_DEPENDS ${ZEM_APP_SCRIPTS}/app_*.script)
set(app_runs)
foreach(script IN LISTS app_scripts)
  get_filename_component(file ${script} NAME)
  string(REGEX REPLACE "^app_(.*)\\.script$" "\\1" name ${file})
  string(REGEX REPLACE "\\.[0-9]$" "" name ${name})
  list(APPEND app_runs ${name})
endforeach()
list(REMOVE_DUPLICATES app_runs)

foreach(name IN LISTS app_runs)
  add_test(NAME app_script_${name}
           COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DPROGRAM=$<TARGET_FILE:zembrapp-headless>
                   -DSCRIPTS=${ZEM_APP_SCRIPTS} -DBIN=${ZEM_BIN}
                   -DRUN_DIR=${CMAKE_BINARY_DIR}/app_runs/${name}
                   -P ${CMAKE_CURRENT_LIST_FILE})
endforeach()
