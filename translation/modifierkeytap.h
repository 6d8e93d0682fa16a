#pragma once

#include <Qt>

// Tells a tap of Shift or Ctrl (pressed and released with no other key or click in between) from
// their use as modifiers. The dictionary windows give a tap a meaning of its own (speak, empty the
// box); Shift+letter, Ctrl+V and the like must keep their ordinary meaning.
class ModifierKeyTap
{
public:
    // A key went down; modifiers are those the key event reports.
    void pressed(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat = false);
    // A mouse button or anything else that makes a held modifier part of a combination.
    void interrupted() { m_candidate = 0; }
    // A key went up: true when it ends a tap of Shift or Ctrl.
    bool released(int key, bool autoRepeat = false);

private:
    int m_candidate = 0; // the modifier key pressed alone and still held, or 0
};
