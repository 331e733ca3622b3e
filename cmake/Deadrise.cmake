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
  # The folder a module's sources must lie in (checked by the layering test).
  set_property(TARGET ${name} PROPERTY DEADRISE_ROOTS ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY DEADRISE_MODULES ${name})
endfunction()

# The game folders (profile, run, player, enemies, projectiles, ui, menu) build one library,
# deadrise_game: their classes call each other both ways, as the design has them, so one library
# states that honestly instead of a ring of libraries that link in a circle.
function(deadrise_game_library)
  add_library(deadrise_game STATIC)
  target_include_directories(deadrise_game PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_property(GLOBAL APPEND PROPERTY DEADRISE_MODULES deadrise_game)
endfunction()

# deadrise_game_sources(SOURCES ... [LIBS ...])
# Adds the calling game folder's sources (and the engine modules they use) to deadrise_game.
function(deadrise_game_sources)
  cmake_parse_arguments(G "" "" "SOURCES;LIBS" ${ARGN})
  list(TRANSFORM G_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  target_sources(deadrise_game PRIVATE ${G_SOURCES})
  target_link_libraries(deadrise_game PUBLIC ${G_LIBS})
  set_property(TARGET deadrise_game APPEND PROPERTY DEADRISE_ROOTS ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# Writes what the layering check reads: every module with its folders, sources and the modules
# it links directly.
function(deadrise_write_layering file)
  get_property(modules GLOBAL PROPERTY DEADRISE_MODULES)
  set(json "{")
  set(first TRUE)
  foreach(m ${modules})
    get_target_property(roots ${m} DEADRISE_ROOTS)
    get_target_property(dir ${m} SOURCE_DIR)
    get_target_property(sources ${m} SOURCES)
    get_target_property(links ${m} LINK_LIBRARIES)
    set(srcs "")
    foreach(s ${sources})
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE abs)
      string(APPEND srcs "\"${abs}\",")
    endforeach()
    set(deps "")
    if(links)
      foreach(l ${links})
        if(l IN_LIST modules)
          string(APPEND deps "\"${l}\",")
        endif()
      endforeach()
    endif()
    set(rts "")
    foreach(r ${roots})
      string(APPEND rts "\"${r}\",")
    endforeach()
    string(REGEX REPLACE ",$" "" srcs "${srcs}")
    string(REGEX REPLACE ",$" "" deps "${deps}")
    string(REGEX REPLACE ",$" "" rts "${rts}")
    if(NOT first)
      string(APPEND json ",")
    endif()
    set(first FALSE)
    string(APPEND json "\n\"${m}\":{\"roots\":[${rts}],\"sources\":[${srcs}],\"links\":[${deps}]}")
  endforeach()
  string(APPEND json "\n}\n")
  file(WRITE ${file} "${json}")
endfunction()

# With DEADRISE_PCH on, GoogleTest's headers are compiled once into a precompiled header that the
# deadrise_test programs reuse, made by a target of its own with the tests' flags. A program whose
# libraries add compile options beyond GoogleTest's (SDL's -D_REENTRANT) goes without: g++ refuses a header
# made without them. So do the programs that draw: in g++ 12 the header's std::string code loses its
# system-header status and shows a false -Warray-bounds. Called once all targets exist.
function(deadrise_test_pch)
  get_property(tests GLOBAL PROPERTY DEADRISE_TESTS)
  if(NOT DEADRISE_PCH OR NOT tests)
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/deadrise_test_pch.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Compiles the tests' precompiled header.\n")
  endif()
  add_library(deadrise_test_pch OBJECT ${source})
  target_link_libraries(deadrise_test_pch PRIVATE GTest::gtest GTest::gmock)
  target_compile_options(deadrise_test_pch PRIVATE -O1)
  target_precompile_headers(deadrise_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  deadrise_link_options(deadrise_test_pch base)
  foreach(t ${tests})
    deadrise_link_options(${t} options)
    list(REMOVE_ITEM options ${base})
    if(NOT options)
      target_precompile_headers(${t} REUSE_FROM deadrise_test_pch)
    endif()
  endforeach()
endfunction()

# Sets OUT to the compile options that the libraries TARGET links (directly or through others) add.
# (Generator expressions other than $<LINK_ONLY:...> are taken as they are, which only ever errs
# towards going without the precompiled header.)
function(deadrise_link_options target out)
  set(seen "")
  set(todo ${target})
  set(options "")
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    if(NOT TARGET ${t})
      # A target imported in another folder (as pkg-config's are) cannot be read from here: count
      # it as adding options. A plain library name or a link flag adds none.
      if(t MATCHES "::")
        list(APPEND options ${t})
      endif()
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(o ${t} INTERFACE_COMPILE_OPTIONS)
    if(o)
      list(APPEND options ${o})
    endif()
    foreach(p LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${t} ${p})
      if(libs)
        foreach(l ${libs})
          if(l MATCHES "^::@") # CMake's mark of a link added from another folder
            continue()
          endif()
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
          list(APPEND todo ${l})
        endforeach()
      endif()
    endforeach()
  endwhile()
  set(${out} ${options} PARENT_SCOPE)
endfunction()

# deadrise_test([NAME] name SOURCES ... [LIBS ...] [PROPERTIES ...])
# A GoogleTest executable registered with ctest; tests run with the source tree as working dir.
function(deadrise_test name)
  if(name STREQUAL "NAME") # the keyword form: deadrise_test(NAME target ...)
    list(POP_FRONT ARGN name)
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test code itself needs no heavy optimisation (the game's libraries it links keep theirs), and
  # GoogleTest's macros are slow to optimise.
  target_compile_options(${name} PRIVATE -O1)
  set_property(GLOBAL APPEND PROPERTY DEADRISE_TESTS ${name})
  include(GoogleTest)
  # Parameter values stay out of test names: some print raw bytes that change from build to build.
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "DEADRISE_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ${T_PROPERTIES})
endfunction()

# deadrise_render_test(NAME target TEST name SOURCES ... [LIBS ...] [DEFINITIONS ...] [SCREEN WxHxD])
# A GoogleTest program that draws in a window, run under xvfb-run as one ctest entry. Without
# xvfb-run it is skipped (exit 77); with it, a failure to draw is a failure. The tests that draw
# take turns (xvfb-run -a picks its display racily, and a neighbour ending takes the server with it).
function(deadrise_render_test)
  cmake_parse_arguments(R "" "NAME;TEST;SCREEN" "SOURCES;LIBS;DEFINITIONS" ${ARGN})
  if(NOT R_SCREEN)
    set(R_SCREEN 1280x720x24)
  endif()
  add_executable(${R_NAME} ${R_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/Shot.cpp)
  target_include_directories(${R_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${R_NAME} PRIVATE ${R_LIBS} dr_gfx GTest::gtest GTest::gtest_main)
  target_compile_definitions(${R_NAME} PRIVATE ${R_DEFINITIONS})
  target_compile_options(${R_NAME} PRIVATE -O1)
  add_test(NAME ${R_TEST}
           COMMAND sh -c "command -v xvfb-run >/dev/null 2>&1 || { echo 'xvfb-run not found: skipped'; exit 77; }; exec xvfb-run -a -s '-screen 0 ${R_SCREEN}' \"$0\"" $<TARGET_FILE:${R_NAME}>
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  # The GL driver and X libraries keep allocations until exit, which the leak checker would report.
  set_tests_properties(${R_TEST} PROPERTIES SKIP_RETURN_CODE 77 RESOURCE_LOCK xvfb TIMEOUT 300
                       ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1;LIBGL_ALWAYS_SOFTWARE=1")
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
