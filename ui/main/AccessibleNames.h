#pragma once
// Names for assistive technology. Result boxes announce their value with
// their name ("File size in KB: 67120"), so a screen reader speaks a result
// when the Enter button writes it.

class QString;
class QWidget;

namespace quorbit {

// Gives the control its accessible name; a result label (announcesValue)
// carries its current text after the name.
void NameAccessibly(QWidget& control, const QString& name, bool announcesValue);

} // namespace quorbit
