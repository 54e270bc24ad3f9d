# Copies src/, makes the database layer include the main window, and expects the layer check
# to refuse the copy while it accepts the original.
file(REMOVE_RECURSE "${PLANT}")
file(COPY "${SRC}/" DESTINATION "${PLANT}/src")
file(APPEND "${PLANT}/src/db/SqlText.h" "#include \"app/MainWindow.h\"\n")
get_filename_component(check "${CMAKE_CURRENT_LIST_DIR}/../../cmake/CheckLayers.cmake" ABSOLUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${PLANT}/src -P ${check}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the planted upward include was not detected")
endif()
if(NOT err MATCHES "db/SqlText.h: layer db may not include app/MainWindow.h")
  message(FATAL_ERROR "the check failed, but not on the planted include:\n${err}")
endif()
file(REMOVE_RECURSE "${PLANT}")
message(STATUS "planted upward include refused")
