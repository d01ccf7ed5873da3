# The installed program's directories: the library tests load the resource-only test library
# of sys.cmake, which comes first.
if(TARGET platform_sys_program_dirs)
  add_dependencies(platform_sys_program_dirs zemtest)
  target_compile_definitions(platform_sys_program_dirs PRIVATE ZEM_SYS_FIXTURES="${ZEM_SYS_FIXTURES}")
endif()
