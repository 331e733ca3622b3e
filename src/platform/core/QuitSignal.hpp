#pragma once
// SIGTERM and SIGINT as a polite request to quit: the handler only sets a flag, and the frame
// loops (headless and windowed) end at their next pass, so the app shuts down the usual way and
// saves what it would save when its window closes.
namespace dr::quitSignal {

// Installs the handler for SIGTERM and SIGINT (again is harmless).
void install();
// True once either signal arrived.
bool requested();
// Forgets an earlier request (tests).
void reset();

} // namespace dr::quitSignal
