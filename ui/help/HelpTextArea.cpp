#include "ui/help/HelpTextArea.h"

#include "ui/help/HelpTexts.h"

namespace quorbit {

HelpTextArea::HelpTextArea(int page, QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("HelpText"));
    setTextFormat(Qt::PlainText);
    setText(HelpPlainText(page));
    setWordWrap(true);
    setGeometry(kHelpTextArea);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The picture beneath already shows these words.
void HelpTextArea::paintEvent(QPaintEvent*) {}

} // namespace quorbit
