#include "modifierkeytap.h"

namespace {
Qt::KeyboardModifiers modifierOf(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    default:
        return Qt::NoModifier;
    }
}
} // namespace

void ModifierKeyTap::pressed(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    // A held key repeats; that is still the same press.
    if (autoRepeat && key == m_candidate)
        return;
    const Qt::KeyboardModifiers own = modifierOf(key);
    // Platforms differ in whether a modifier's own press reports it; any other one held makes a
    // combination, not a tap.
    const Qt::KeyboardModifiers others = modifiers & ~own & ~Qt::KeypadModifier;
    m_candidate = own != Qt::NoModifier && others == Qt::NoModifier ? key : 0;
}

bool ModifierKeyTap::released(int key, bool autoRepeat)
{
    if (autoRepeat)
        return false;
    const bool tapped = key != 0 && key == m_candidate;
    m_candidate = 0;
    return tapped;
}
