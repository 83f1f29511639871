#pragma once
// The short tips of the pages' controls: what each one means, in a line.
// Kept in one table, looked up by the control's label (a button's text, a
// box's or list's accessible name), so every page gets them the same way.

class QWidget;

namespace tavo {

// Gives every button, edit box and list under root that has no tip of its
// own the tip of its label.
void ApplyControlTips(QWidget& root);

}  // namespace tavo
