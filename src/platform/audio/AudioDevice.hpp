#pragma once
// The sound card, opened by the window front end. Without one (no device, no sound server, or
// SDL's audio failing to start) the game runs silent: the sources keep time as they do headless,
// and one log line says why there is no sound.
namespace dr {

class World;

// Opens the default audio device and plays the world's mix through it; true when sound is on.
// A second call while open does nothing and returns true.
bool openAudioDevice(World& world);
// Closes the device again (also done when the world goes).
void closeAudioDevice(World& world);

} // namespace dr
