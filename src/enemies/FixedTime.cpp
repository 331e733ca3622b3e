/*
 * Advances the world's shared tick count by one per physics step.
 */
#include "enemies/FixedTime.hpp"

void FixedTime::fixedUpdate() { ++fixedFrameRate; }
