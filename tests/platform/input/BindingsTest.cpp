// Key bindings: the defaults, the swap rule (a key plays one action; no action is left without a
// key), reading them through the input, and the stored form read back (unknown names skipped with
// a log line, missing actions at their defaults).
#include "platform/input/Bindings.hpp"
#include "platform/input/Input.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

using Keys = std::vector<std::string>;

// Goes through toMap, the same view that is stored, so the list is in slot order. An action
// missing from the map makes at() throw, which fails the test instead of comparing against an
// empty list.
Keys keysOf(const Bindings& b, Action a) { return b.toMap().at(std::string(Bindings::actionName(a))); }

TEST(Bindings, DefaultsAreWasdBesideTheArrowsSpaceAndEscape) {
  const Bindings b;
  // The place in each list is the slot number: "W" is slot 0 of MoveUp and "Up" is slot 1. Special
  // and Pause start with one key, which leaves slot 1 free for the cases below that fill it.
  const Bindings::Stored expected{{"MoveUp", {"W", "Up"}},     {"MoveDown", {"S", "Down"}},
                                  {"MoveLeft", {"A", "Left"}}, {"MoveRight", {"D", "Right"}},
                                  {"Special", {"Space"}},      {"Pause", {"Escape"}}};
  EXPECT_EQ(b.toMap(), expected);
}

// One bind call on fresh defaults. The return value and the change are separate: putting "SPACE"
// on the slot that already has it is accepted, yet changed stays empty.
struct BindCase {
  const char* what;
  Action action;
  int slot;
  const char* key;
  bool taken;
  Bindings::Stored changed; // the rows that differ from the defaults afterwards
};

class BindRule : public ::testing::TestWithParam<BindCase> {};

TEST_P(BindRule, BindsSwapsOrRefuses) {
  const BindCase& c = GetParam();
  Bindings b;
  int heard = 0;
  // Set before the bind under test, so the count covers exactly that call.
  b.onChange = [&](const Bindings&) { ++heard; };
  EXPECT_EQ(b.bind(c.action, c.slot, c.key), c.taken) << c.what;
  // Rows are replaced whole, so a swap has to list both sides. "S" on slot 0 of MoveUp gives
  // MoveUp {S, Up} and hands the old "W" to MoveDown, giving {W, Down}.
  Bindings::Stored expected = Bindings().toMap();
  for (const auto& [action, keys] : c.changed) expected[action] = keys;
  EXPECT_EQ(b.toMap(), expected) << c.what;
  // A swap alters two actions but still reports once. A refusal, or a bind that changes nothing,
  // must not report.
  EXPECT_EQ(heard, c.changed.empty() ? 0 : 1) << c.what;
  // Whatever happened, no key plays two actions and every action keeps a key.
  std::map<std::string, int> uses;
  for (const auto& [action, keys] : b.toMap()) {
    EXPECT_FALSE(keys.empty()) << action;
    // Counted under the normalized name, so two spellings of one key that differ only in case
    // would be caught as a double use.
    for (const std::string& k : keys) EXPECT_EQ(++uses[Input::normalizeKey(k)], 1) << k;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BindRule, ::testing::Values(
    BindCase{"a free key",                         Action::MoveUp,  0, "I",      true,  {{"MoveUp", {"I", "Up"}}}},
    BindCase{"any case, stored as SDL spells it",  Action::MoveUp,  0, "left shift", true, {{"MoveUp", {"Left Shift", "Up"}}}},
    BindCase{"another action's key swaps",         Action::MoveUp,  0, "S",      true,  {{"MoveUp", {"S", "Up"}}, {"MoveDown", {"W", "Down"}}}},
    BindCase{"the action's other slot swaps",      Action::MoveUp,  1, "w",      true,  {{"MoveUp", {"Up", "W"}}}},
    BindCase{"an empty slot takes a spare key",    Action::Special, 1, "Down",   true,  {{"Special", {"Space", "Down"}}, {"MoveDown", {"S"}}}},
    BindCase{"an only key is never taken away",    Action::Pause,   1, "Space",  false, {}},
    BindCase{"the key the slot has already",       Action::Special, 0, "SPACE",  true,  {}},
    BindCase{"not a key",                          Action::MoveUp,  0, "Banana", false, {}},
    BindCase{"no such slot",                       Action::MoveUp,  2, "I",      false, {}}));
// clang-format on

TEST(Bindings, HeldAndDownReadEitherKeyOfTheAction) {
  Input in;
  // "J" replaces "A" in slot 0 while "Left" stays in slot 1, so the action now answers to those
  // two keys.
  in.bindings().bind(Action::MoveLeft, 0, "J");
  in.keyPress("left");
  in.beginFrame();
  EXPECT_TRUE(in.bindings().down(in, Action::MoveLeft));
  EXPECT_FALSE(in.bindings().held(in, Action::MoveRight));
  in.keyRelease("left");
  in.keyPress("a"); // no longer bound
  // The action moves from one of its keys to the other between two frames, and must still read as
  // held through "j".
  in.keyPress("j");
  in.beginFrame();
  EXPECT_TRUE(in.bindings().held(in, Action::MoveLeft));
  EXPECT_FALSE(in.bindings().down(in, Action::MoveLeft) && in.keyDown("left"));
  EXPECT_EQ(in.bindings().actionOf("A"), std::nullopt);
}

TEST(Bindings, TheStoredFormReadsBackToTheSameBindings) {
  Bindings b;
  b.bind(Action::MoveUp, 0, "I");
  b.bind(Action::Special, 1, "Left Ctrl");
  b.bind(Action::Pause, 0, "P");
  b.bind(Action::MoveDown, 0, "W"); // W is free since MoveUp took I
  Bindings read;
  read.fromMap(b.toMap());
  // The four binds leave MoveUp {I, Up}, MoveDown {W, Down}, Special {Space, Left Ctrl} and Pause
  // {P}. MoveLeft and MoveRight are written out too, still at their defaults.
  EXPECT_EQ(read, b);
  EXPECT_EQ(keysOf(read, Action::Special), (Keys{"Space", "Left Ctrl"}));
}

// The stored map may be partial or faulty; changed is what should remain of it once it is laid
// over the defaults.
struct StoredCase {
  const char* what;
  Bindings::Stored stored;
  Bindings::Stored changed; // rows that differ from the defaults afterwards
  const char* logged;       // a part of the log line, "" for none
};

class StoredForm : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredForm, BadPartsAreSkippedAndTheRestKept) {
  const StoredCase& c = GetParam();
  // Has to exist before fromMap runs, since the lines are logged during that call.
  test::LogCatcher log;
  Bindings b;
  b.fromMap(c.stored);
  Bindings::Stored expected = Bindings().toMap();
  // Rows that lose a key count as changed too: storing "Up" for Special takes it from the defaults
  // of MoveUp, which is left with {W}.
  for (const auto& [action, keys] : c.changed) expected[action] = keys;
  EXPECT_EQ(b.toMap(), expected) << c.what;
  // With an empty text the log is not looked at; otherwise exactly one line must contain it.
  if (*c.logged) {
    EXPECT_EQ(log.count(c.logged), 1) << c.what;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, StoredForm, ::testing::Values(
    StoredCase{"missing actions keep their defaults", {{"Special", {"E"}}},                       {{"Special", {"E"}}}, ""},
    StoredCase{"an unknown action",                   {{"Jump", {"J"}}, {"Pause", {"P"}}},        {{"Pause", {"P"}}}, "unknown action \"Jump\""},
    StoredCase{"an unknown key",                      {{"MoveUp", {"Banana", "I"}}},              {{"MoveUp", {"I"}}}, "unknown key \"Banana\""},
    StoredCase{"a key named twice stays with the first", {{"MoveUp", {"I"}}, {"MoveDown", {"i", "K"}}}, {{"MoveUp", {"I"}}, {"MoveDown", {"K"}}}, "already plays"},
    StoredCase{"a stored key takes a spare default",  {{"Special", {"Up"}}},                      {{"Special", {"Up"}}, {"MoveUp", {"W"}}}, ""},
    StoredCase{"an action stored without keys",       {{"Pause", {}}},                            {}, "no key"},
    StoredCase{"more keys than slots",                {{"Pause", {"P", "O", "L"}}},               {{"Pause", {"P", "O"}}}, "more than 2 keys"}));
// clang-format on

TEST(Bindings, ResetPutsTheDefaultsBackAndTellsTheListener) {
  Bindings b;
  b.bind(Action::MoveUp, 0, "I");
  int heard = 0;
  // Attached after the bind, so only the reset is counted. The check inside shows that the
  // defaults are already in place when the listener runs, so it can read the new keys from its
  // argument.
  b.onChange = [&](const Bindings& now) {
    ++heard;
    EXPECT_EQ(now.key(Action::MoveUp, 0), "W");
  };
  b.reset();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(b, Bindings());
}

} // namespace
} // namespace dr
