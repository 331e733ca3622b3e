#pragma once
// NavCommand: what a key or a pad button asks of the menus' focus: a step in a direction, the
// next or previous element in reading order, a press of the focused element, or going back.
namespace dr {

enum class NavCommand { Up, Down, Left, Right, Next, Previous, Confirm, Back };

} // namespace dr
