# The desktop's zoom in scripted runs: every screen at 200 % and 300 % is the 100 % one with
# each pixel a square (png-zoom-check compares two screenshots so).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_executable(png-zoom-check ${CMAKE_CURRENT_LIST_DIR}/../fixtures/png_zoom_check.cpp)
target_link_libraries(png-zoom-check PRIVATE PkgConfig::PNG)
add_test(NAME zoom_layout
         COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/../fixtures/zoom_layout.py
                 $<TARGET_FILE:zembrapp-headless> $<TARGET_FILE:png-zoom-check>
                 ${CMAKE_BINARY_DIR}/harness_runs/zoom_layout)
set_tests_properties(zoom_layout PROPERTIES TIMEOUT 300)
