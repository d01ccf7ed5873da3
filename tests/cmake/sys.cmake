# System services: the resource-only test library the module tests load.
set(ZEM_SYS_FIXTURES ${CMAKE_BINARY_DIR}/tests/fixtures)
add_library(zemtest MODULE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/test_pictures.cpp)
target_include_directories(zemtest PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(zemtest PROPERTIES PREFIX lib SUFFIX .so CXX_VISIBILITY_PRESET hidden
                                         LIBRARY_OUTPUT_DIRECTORY ${ZEM_SYS_FIXTURES})
add_dependencies(platform_sys_modules zemtest)
target_compile_definitions(platform_sys_modules PRIVATE ZEM_SYS_FIXTURES="${ZEM_SYS_FIXTURES}")

# The one-copy rule between two runs of the whole program in the same directory.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME sys_two_copies
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/../fixtures/two_copies.py
                 $<TARGET_FILE:zembrapp-headless> ${CMAKE_BINARY_DIR}/harness_runs/sys_two_copies)
set_tests_properties(sys_two_copies PROPERTIES TIMEOUT 120)

# kill -9 during settings writes, a few hundred times: the file is always whole, and a
# scratch file a kill left is gone once the next run has started.
add_test(NAME sys_settings_kill
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/../fixtures/settings_kill.py
                 $<TARGET_FILE:zembrapp-headless> ${CMAKE_BINARY_DIR}/harness_runs/sys_settings_kill 300)
set_tests_properties(sys_settings_kill PROPERTIES TIMEOUT 300)

# Kills just before every rename of a Hall of Fame entry and every write of a new user: the
# table is saved whole or not at all, and the user can always be opened again.
foreach(case IN ITEMS hall-of-fame new-user)
  add_test(NAME sys_kill_at_writes_${case}
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/../fixtures/kill_at_writes.py
                   $<TARGET_FILE:zembrapp-headless>
                   ${CMAKE_BINARY_DIR}/harness_runs/sys_kill_at_writes_${case} ${case})
  set_tests_properties(sys_kill_at_writes_${case} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
endforeach()

# A new user made while the settings file is a directory keeps the name entered.
add_test(NAME sys_new_user_unwritable
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/../fixtures/new_user_unwritable.py
                 $<TARGET_FILE:zembrapp-headless> ${CMAKE_BINARY_DIR}/harness_runs/sys_new_user_unwritable)
set_tests_properties(sys_new_user_unwritable PROPERTIES TIMEOUT 120)

# The results chart through CUPS queues of a print server the test starts: the page is the
# queue's default media. Skipped where no CUPS server can be started.
add_test(NAME sys_cups_queue
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/../fixtures/cups_queue.py
                 $<TARGET_FILE:zembrapp-headless> ${CMAKE_BINARY_DIR}/harness_runs/sys_cups_queue
                 ${CMAKE_SOURCE_DIR}/tests/scripts)
set_tests_properties(sys_cups_queue PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
