# Helpers shared by every folder.
#
# paloma_core_library(NAME SOURCES ... [DEPS ...])
#   A static library of the Qt-free core. It must not link Qt: the check below
#   fails the configure step if a Qt target sneaks into its dependencies.
# paloma_test(NAME SOURCES ... [DEPS ...] [LABELS ...] [ENV ...])
#   One GoogleTest executable registered as one CTest test (label "unit" by default).

function(paloma_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^Qt6?::")
      message(FATAL_ERROR "${name} is a core library and must not link ${dep}")
    endif()
  endforeach()
endfunction()

function(paloma_test name)
  if(NOT PALOMA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
  if(ARG_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${ARG_ENV}")
  endif()
endfunction()
