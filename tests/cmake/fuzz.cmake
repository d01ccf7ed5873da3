# The fuzz targets, in a build configured with clang and -DZEM_FUZZ=ON (scripts/build.sh fuzz).
if(ZEM_FUZZ)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../fuzz ${CMAKE_BINARY_DIR}/tests/fuzz)
endif()
