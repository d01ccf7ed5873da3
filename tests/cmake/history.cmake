# The history exported from the command line by both programs, with no display.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME history_export
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/../fixtures/history_export.py
                 ${CMAKE_BINARY_DIR}/program_runs/history_export $<TARGET_FILE:zembrapp-headless>
                 $<TARGET_FILE:zembrapp>)
set_tests_properties(history_export PROPERTIES TIMEOUT 120)
