# quillet_add_subfolders([name...]): adds each named subfolder of the current folder that has a
# CMakeLists.txt; with no names, every such subfolder. Folders still to be written are skipped.
function(quillet_add_subfolders)
  if(ARGN)
    set(dirs ${ARGN})
  else()
    file(GLOB dirs LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/*")
  endif()
  foreach(dir ${dirs})
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory("${dir}")
    endif()
  endforeach()
endfunction()
