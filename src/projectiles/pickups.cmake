# Pickups and the reward chest: coins, gems, the chest, and the two lifetime helpers.
deadrise_game_sources(SOURCES Pickup.cpp Coin.cpp Gem.cpp Chest.cpp Destroyer.cpp DestroyShield.cpp
  LIBS dr_anim dr_gfx_model dr_audio dr_ui)
