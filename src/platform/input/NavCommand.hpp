#pragma once
// NavCommand: one step of moving through a menu without the pointer: a direction, the next or
// previous element, confirm (press the focused element) or back. dr::Input::menuNav() lists the
// commands given this frame, from the gamepad and from the keyboard.
namespace dr {

enum class NavCommand { Up, Down, Left, Right, Next, Previous, Confirm, Back };

} // namespace dr
