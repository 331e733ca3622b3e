# Coins, gems, the reward chest and the lifetime helpers, on the real profile and templates.
deadrise_test(NAME pickup_tests SOURCES PickupTest.cpp ChestTest.cpp PickupLifetimeTest.cpp
  LIBS deadrise_scenes)
