/*
 * Looks up a page's HTML in kHelpTopics, then strips it to plain text with Qt's HTML parser.
 */
#include "ui/help/HelpTexts.h"

#include "ui/help/HelpHtml.h"

#include <QTextDocumentFragment>

#include <cstddef>

namespace quorbit {

QString HelpHtml(int page) {
    // at() throws std::out_of_range for any page outside 0..4.
    return QString::fromUtf8(kHelpTopics.at(static_cast<std::size_t>(page)).html.data());
}

QString HelpPlainText(int page) {
    // trimmed() drops the leading line break that every literal starts with.
    return QTextDocumentFragment::fromHtml(HelpHtml(page)).toPlainText().trimmed();
}

} // namespace quorbit
