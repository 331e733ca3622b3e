# Helpers shared by every folder's CMakeLists.txt.

# Adds every immediate sub-folder of DIR that has a CMakeLists.txt, in name order.
function(deadrise_add_subdirs dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# Adds every folder below DIR (at any depth) that has a CMakeLists.txt.
function(deadrise_add_subdirs_recursive dir)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*CMakeLists.txt)
  list(SORT lists)
  foreach(l ${lists})
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()

# deadrise_module([NAME] name SOURCES ... [LIBS ...])
# A static library of our own code. It is recorded so that the game binary links every module.
function(deadrise_module name)
  if(name STREQUAL "NAME") # the keyword form: deadrise_module(NAME target ...)
    list(POP_FRONT ARGN name)
  endif()
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${M_LIBS})
  set_property(GLOBAL APPEND PROPERTY DEADRISE_MODULES ${name})
endfunction()

# deadrise_test([NAME] name SOURCES ... [LIBS ...] [PROPERTIES ...])
# A GoogleTest executable registered with ctest; tests run with the source tree as working dir.
function(deadrise_test name)
  if(name STREQUAL "NAME") # the keyword form: deadrise_test(NAME target ...)
    list(POP_FRONT ARGN name)
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  # Parameter values stay out of test names: some print raw bytes that change from build to build.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "DEADRISE_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${T_PROPERTIES})
endfunction()

# deadrise_bench([NAME] name SOURCES ... [LIBS ...])
function(deadrise_bench name)
  if(name STREQUAL "NAME") # the keyword form: deadrise_bench(NAME target ...)
    list(POP_FRONT ARGN name)
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
