# corvelle_add_subfolders(): adds every direct subfolder of the current source folder that has
# a CMakeLists.txt, so a new tool or benchmark joins the build by existing.
function(corvelle_add_subfolders)
  file(GLOB _dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS _dirs)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
