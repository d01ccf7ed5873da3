# Scripted runs of the whole program in zembrapp-headless: tests/scripts/AREA_NAME.script,
# or a sequence AREA_NAME.1.script, AREA_NAME.2.script, ... run one after the other in one
# program directory, each checked against its .expected twin and the harness's line
# grammar; AREA_NAME.ini seeds the settings file and AREA_NAME.ini.expected is what it must
# hold at the end (see run_harness.py --program). The test is called script_AREA_NAME.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(program_scripts_dir ${CMAKE_CURRENT_LIST_DIR}/../scripts)
file(GLOB program_scripts CONFIGURE_DEPENDS ${program_scripts_dir}/*.script)
set(program_runs)
foreach(script IN LISTS program_scripts)
  get_filename_component(file ${script} NAME)
  string(REGEX REPLACE "(\\.[0-9])?\\.script$" "" name ${file})
  list(APPEND program_runs ${name})
  list(APPEND program_run_${name} ${script})
endforeach()
list(REMOVE_DUPLICATES program_runs)

foreach(name IN LISTS program_runs)
  add_test(NAME script_${name}
           COMMAND Python3::Interpreter ${program_scripts_dir}/run_harness.py --program
                   $<TARGET_FILE:zembrapp-headless> ${ZEM_BIN} ${CMAKE_SOURCE_DIR}/tools/harness-lint
                   ${CMAKE_BINARY_DIR}/program_runs/${name} ${program_run_${name}})
  set_tests_properties(script_${name} PROPERTIES TIMEOUT 180)
endforeach()
