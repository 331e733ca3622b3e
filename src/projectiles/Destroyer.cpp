/*
 * Queues the object's delayed removal once, at its first frame.
 */
#include "projectiles/Destroyer.hpp"

#include "platform/core/World.hpp"

void Destroyer::start() { world().remove(object(), t); }
