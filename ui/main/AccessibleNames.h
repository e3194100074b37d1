#pragma once
// Names for assistive technology: what each entry box, list and result box
// holds. Result boxes announce their value with their name ("File size in
// KB: 67120"), so a screen reader speaks a result when the Enter button
// writes it.

class QWidget;

namespace quorbit {

// Names the main window's captionless controls; call once the controls exist.
void NameMainWindowControls(QWidget& window);

} // namespace quorbit
