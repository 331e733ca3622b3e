# With DEADRISE_UNITY on, the sources below stay out of their target's batches: each defines a
# file-local name (in an unnamed namespace or a test fixture) that another source of the same target
# also defines, or declares a class whose member has a file-local type (which g++ warns about in any
# file included into another). They are batched among themselves instead, in the numbered batch
# given (sources of one batch share no such name); 0 compiles a source on its own. One row per
# source: the target, the batch, then the source from the repository's root.
# clang-format off
set(DEADRISE_UNITY_APART
  deadrise_game               1 src/enemies/Enemy.cpp
  dr_gfx                      0 src/platform/gfx/SdlInput.cpp
  dr_nav                      0 src/platform/nav/NavWorld.cpp
  deadrise_game               1 src/run/EndWnd.cpp
  deadrise_scenes             7 src/scenes/ChallengesTab.cpp
  deadrise_scenes             3 src/scenes/ControlsPanel.cpp
  deadrise_scenes             4 src/scenes/GunsTab.cpp
  deadrise_scenes             2 src/scenes/LevelCards.cpp
  deadrise_scenes             2 src/scenes/LevelEndWindow.cpp
  deadrise_scenes             1 src/scenes/LevelEnemies.cpp
  deadrise_scenes             1 src/scenes/LevelEnemyShots.cpp
  deadrise_scenes             2 src/scenes/LevelHud.cpp
  deadrise_scenes             2 src/scenes/LevelPickups.cpp
  deadrise_scenes             2 src/scenes/LevelPlayer.cpp
  deadrise_scenes             5 src/scenes/MapScene.cpp
  deadrise_scenes             1 src/scenes/MenuShared.cpp
  deadrise_scenes             5 src/scenes/PerksTab.cpp
  deadrise_scenes             6 src/scenes/PowersTab.cpp
  deadrise_scenes             7 src/scenes/SkinsTab.cpp
  deadrise_scenes             3 src/scenes/UpgradesScene.cpp
  deadrise_game               1 src/ui/MoreOptions.cpp
  enemy_shots_tests           1 tests/enemies/LevelShootersTest.cpp
  core_tests                  3 tests/platform/core/CrashHandlerTest.cpp
  core_tests                  3 tests/platform/core/LogFileTest.cpp
  core_tests                  3 tests/platform/core/RemovalOrderTest.cpp
  core_tests                  2 tests/platform/core/SceneTest.cpp
  core_tests                  1 tests/platform/core/SchedulingTest.cpp
  core_tests                  1 tests/platform/core/StateHashTest.cpp
  input_tests                 1 tests/platform/input/BindingsTest.cpp
  ui_tests                    1 tests/platform/ui/FocusTest.cpp
  player_tests                3 tests/player/CharacterLevelTest.cpp
  player_tests                2 tests/player/GunControllerTest.cpp
  player_tests                1 tests/player/GunTriggerTest.cpp
  profile_tests               2 tests/profile/SaveOnLeaveTest.cpp
  profile_tests               1 tests/profile/StartUpTest.cpp
  run_render_tests            1 tests/run/render/HudRenderTest.cpp
  level_tests                 3 tests/scenes/LevelCardsTest.cpp
  level_tests                 2 tests/scenes/LevelPickupsTest.cpp
  level_tests                 1 tests/scenes/LevelUiTest.cpp
  level_tests                 4 tests/scenes/MapDressingTest.cpp
  screen_effects_tests        2 tests/ui/ScreenshotUtilityTest.cpp
  options_tests               1 tests/ui/SettingsTest.cpp
  hud_tests                   1 tests/ui/SpecialTest.cpp
  screen_effects_tests        1 tests/ui/TransitionTest.cpp
  screen_effects_render_tests 1 tests/ui/render/WipeRenderTest.cpp
)
# clang-format on

# Puts the sources above in their batches: a target with batched sources is built in CMake's
# GROUP mode, its other sources in batches of CMAKE_UNITY_BUILD_BATCH_SIZE in their given order.
function(deadrise_unity_apart)
  set(targets "")
  list(LENGTH DEADRISE_UNITY_APART n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 3)
    math(EXPR j "${i} + 1")
    math(EXPR k "${i} + 2")
    list(GET DEADRISE_UNITY_APART ${i} target)
    list(GET DEADRISE_UNITY_APART ${j} batch)
    list(GET DEADRISE_UNITY_APART ${k} source)
    if(NOT TARGET ${target})
      continue()
    endif()
    set(file ${PROJECT_SOURCE_DIR}/${source})
    if(batch EQUAL 0)
      set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      list(APPEND targets ${target})
      list(APPEND apart_${target} ${file})
      set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP apart_${batch})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES targets)
  foreach(target ${targets})
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(count 0)
    foreach(s ${sources})
      if(NOT s MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE file)
      if(file IN_LIST apart_${target})
        continue()
      endif()
      math(EXPR group "${count} / ${CMAKE_UNITY_BUILD_BATCH_SIZE}")
      math(EXPR count "${count} + 1")
      set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP batch_${group})
    endforeach()
  endforeach()
endfunction()
