#pragma once

class QFocusEvent;
class QWidget;

// Whether the focus that `control` lost went to another control of its own window: not to a popup
// (a drop-down list, a menu), not away with the whole window, not to another window.
[[nodiscard]] bool FocusWentToAnotherControl(const QFocusEvent &event, const QWidget &control);
