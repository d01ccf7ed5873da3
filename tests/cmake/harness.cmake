# The layer's own test programs, run in the headless harness, and the scripted runs.
#
# tests/programs/layer_demo.cpp becomes layer-demo-headless. A script
# tests/scripts/<program>/<name>.script runs in the test program <program> (its source
# tests/programs/<program>.cpp, target <program with - for _>-headless) and is checked by
# run_harness.py against <name>.expected and by tools/harness-lint.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

zem_program(layer-demo-headless headless ${CMAKE_CURRENT_LIST_DIR}/../programs/layer_demo.cpp)

set(ZEM_HARNESS_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/../scripts)
file(GLOB harness_scripts CONFIGURE_DEPENDS ${ZEM_HARNESS_SCRIPTS}/*/*.script)
foreach(script IN LISTS harness_scripts)
  get_filename_component(dir ${script} DIRECTORY)
  get_filename_component(program ${dir} NAME)
  get_filename_component(name ${script} NAME_WE)
  string(REPLACE "_" "-" target "${program}-headless")
  add_test(NAME harness_${program}_${name}
           COMMAND Python3::Interpreter ${ZEM_HARNESS_SCRIPTS}/run_harness.py
                   $<TARGET_FILE:${target}> ${script} ${dir}/${name}.expected
                   ${CMAKE_SOURCE_DIR}/tools/harness-lint
                   ${CMAKE_BINARY_DIR}/harness_runs/${program}_${name})
  set_tests_properties(harness_${program}_${name} PROPERTIES TIMEOUT 180)
endforeach()

add_test(NAME harness_command_line
         COMMAND Python3::Interpreter ${ZEM_HARNESS_SCRIPTS}/run_harness.py --command-line
                 $<TARGET_FILE:layer-demo-headless>)
