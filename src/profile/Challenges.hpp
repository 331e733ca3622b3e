#pragma once
// The fifteen challenges: which profile fields count each one, the base of its later targets and
// the two pieces of its text. A challenge's text is the first piece, the target as a whole
// number, then the last piece, e.g. "Kill <color=#8BFF00>50</color> Zombies\n( ... )".
// Every counting part of the game advances a challenge through Main::ChallengeStep.
#include <array>
#include <cstdint>
#include <string>

class Main;

struct ChallengeInfo {
  int id;                 // 1..15, the pop-up's and the list row's `type`
  float Main::*counter;   // grows by the step's amount
  float Main::*target;    // a whole number, > 0
  int32_t Main::*level;   // how many times the target was reached
  float base;             // after level L the target is trunc(base * 1.25^L)
  const char* firstPiece; // rich text before the target
  const char* lastPiece;  // rich text after the target
};

class Challenges {
public:
  static constexpr int kCount = 15;
  // The challenge with this id, or null outside 1..15.
  static const ChallengeInfo* Find(int id);
  // All fifteen, in id order.
  static const std::array<ChallengeInfo, kCount>& All();
  // The target after `level` levels: trunc(base * 1.25^level), in single precision.
  static float NextTarget(float base, int32_t level);
  // The challenge's text with the profile's current target; empty for an unknown id.
  static std::string Text(const Main& profile, int id);
  // A target as the game writes it: the shortest decimal, so whole numbers have no point.
  static std::string FormatTarget(float target);
};
