/*
 * Schedules the removal once, at start, with the delay read then.
 */
#include "projectiles/Lifetime.hpp"

#include "platform/core/World.hpp"

void Lifetime::start() { world().remove(object(), seconds); }
