# corvelle_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [LABELS l ...])
# One Qt Test executable registered with CTest. Every test runs offscreen, with its own
# Firebird lock folder (the shared /tmp/firebird may belong to another user) and knows where
# the repository's schema and the program folder are.
function(corvelle_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  # Helpers shared by tests are included as "support/…".
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${T_NAME} PRIVATE
    CORVELLE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVELLE_PROGRAM_DIR="${CORVELLE_PROGRAM_DIR}"
    CORVELLE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FIREBIRD_LOCK=${CMAKE_BINARY_DIR}/firebird-lock"
    TIMEOUT 600)
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
