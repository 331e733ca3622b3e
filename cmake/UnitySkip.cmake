# With DEADRISE_UNITY on, the sources below are compiled on their own, outside their target's
# batches: each defines a file-local name (in an unnamed namespace or a test fixture) that another
# source of the same target also defines, or declares a class whose member has a file-local type
# (which g++ warns about in any file included into another). One row per source: the target, then
# the source from the repository's root.
# clang-format off
set(DEADRISE_UNITY_SKIP
  deadrise_game               src/enemies/Enemy.cpp
  dr_gfx                      src/platform/gfx/SdlInput.cpp
  dr_nav                      src/platform/nav/NavWorld.cpp
  deadrise_game               src/run/EndWnd.cpp
  deadrise_scenes             src/scenes/ChallengesTab.cpp
  deadrise_scenes             src/scenes/ControlsPanel.cpp
  deadrise_scenes             src/scenes/GunsTab.cpp
  deadrise_scenes             src/scenes/LevelCards.cpp
  deadrise_scenes             src/scenes/LevelEndWindow.cpp
  deadrise_scenes             src/scenes/LevelEnemies.cpp
  deadrise_scenes             src/scenes/LevelEnemyShots.cpp
  deadrise_scenes             src/scenes/LevelHud.cpp
  deadrise_scenes             src/scenes/LevelPickups.cpp
  deadrise_scenes             src/scenes/LevelPlayer.cpp
  deadrise_scenes             src/scenes/MapScene.cpp
  deadrise_scenes             src/scenes/MenuShared.cpp
  deadrise_scenes             src/scenes/PerksTab.cpp
  deadrise_scenes             src/scenes/PowersTab.cpp
  deadrise_scenes             src/scenes/SkinsTab.cpp
  deadrise_scenes             src/scenes/UpgradesScene.cpp
  deadrise_game               src/ui/MoreOptions.cpp
  enemy_shots_tests           tests/enemies/LevelShootersTest.cpp
  core_tests                  tests/platform/core/CrashHandlerTest.cpp
  core_tests                  tests/platform/core/LogFileTest.cpp
  core_tests                  tests/platform/core/RemovalOrderTest.cpp
  core_tests                  tests/platform/core/SceneTest.cpp
  core_tests                  tests/platform/core/SchedulingTest.cpp
  core_tests                  tests/platform/core/StateHashTest.cpp
  input_tests                 tests/platform/input/BindingsTest.cpp
  ui_tests                    tests/platform/ui/FocusTest.cpp
  player_tests                tests/player/CharacterLevelTest.cpp
  player_tests                tests/player/GunControllerTest.cpp
  player_tests                tests/player/GunTriggerTest.cpp
  profile_tests               tests/profile/SaveOnLeaveTest.cpp
  profile_tests               tests/profile/StartUpTest.cpp
  run_render_tests            tests/run/render/HudRenderTest.cpp
  level_tests                 tests/scenes/LevelCardsTest.cpp
  level_tests                 tests/scenes/LevelPickupsTest.cpp
  level_tests                 tests/scenes/LevelUiTest.cpp
  level_tests                 tests/scenes/MapDressingTest.cpp
  screen_effects_tests        tests/ui/ScreenshotUtilityTest.cpp
  options_tests               tests/ui/SettingsTest.cpp
  hud_tests                   tests/ui/SpecialTest.cpp
  screen_effects_tests        tests/ui/TransitionTest.cpp
  screen_effects_render_tests tests/ui/render/WipeRenderTest.cpp
)
# clang-format on

function(deadrise_unity_skip)
  list(LENGTH DEADRISE_UNITY_SKIP n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET DEADRISE_UNITY_SKIP ${i} target)
    list(GET DEADRISE_UNITY_SKIP ${j} source)
    if(TARGET ${target})
      set_source_files_properties(${PROJECT_SOURCE_DIR}/${source} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
