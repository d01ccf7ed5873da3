# The weak-keys drill's text is checked against the course sources it is made from.
target_compile_definitions(app_drill_text PRIVATE DRILL_SOURCE_DIR="${CMAKE_SOURCE_DIR}/data")
