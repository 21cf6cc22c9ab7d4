# quillet_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI])
# Registers one QtTest executable with CTest. Every test runs offscreen, with a
# private machine root and home, so no test touches the user's own files.
function(quillet_add_test)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${T_NAME} PRIVATE
    QUILLET_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(tmp "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}.home")
  set(env "QT_QPA_PLATFORM=offscreen;HOME=${tmp};XDG_RUNTIME_DIR=${tmp};QUILLET_MACHINE_ROOT=${tmp}/machine;LC_ALL=C.UTF-8")
  if(QUILLET_ASAN)
    # The leak check's tracer of this compiler's sanitizer crashes (signal 11) at exit on
    # following dynamic TLS blocks when tests run in parallel; without the __tls_get_addr
    # hook memory errors and leaks are still checked, those blocks are just not scanned.
    list(APPEND env "ASAN_OPTIONS=intercept_tls_get_addr=0")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "${env}")
  file(MAKE_DIRECTORY "${tmp}")
endfunction()

# quillet_add_tests_in_folder(LIBS <targets...>): one test per test_*.cpp of the folder, so
# that tests added side by side need no edit of a shared list.
function(quillet_add_tests_in_folder)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp")
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    quillet_add_test(NAME ${name} SOURCES ${src} LIBS ${F_LIBS})
  endforeach()
endfunction()
