# The test program of the menus, dialogs, controls and message boxes, run in the harness.
zem_program(ui-demo-headless headless ${CMAKE_SOURCE_DIR}/tests/programs/ui_demo.cpp)
# The same program on the desktop, to look at and use with the keyboard and mouse.
zem_program(ui-demo sdl ${CMAKE_SOURCE_DIR}/tests/programs/ui_demo.cpp)
