# The desktop backend's damage list and window copy are plain memory: their test links the
# desktop backend's library without opening a display.
target_link_libraries(platform_sdl_present PRIVATE zem_sdl)
