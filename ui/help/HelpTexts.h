#pragma once
// The words of the five help pages. The artwork generator draws them into the
// pages' pictures and the pages hand the same words to assistive technology,
// so what is read out is what is shown. Index 0 = General ... 4 = Print.

#include <QRect>
#include <QString>

namespace quorbit {

// The page's text as simple HTML; "<!--shot-->" marks where the picture of
// the main window floats in.
QString HelpHtml(int page);

// The same text without markup, paragraphs and table cells on lines of their own.
QString HelpPlainText(int page);

// Where the text lies on every help picture, in its pixels: below the tab
// row, inside a small margin, and clear of the picture's foot, which a tall
// title bar can cut off.
inline constexpr QRect kHelpTextArea(12, 32, 485 - 24, 300 - 32);

} // namespace quorbit
