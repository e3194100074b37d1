#pragma once
// The words of a help page for assistive technology. The page shows its text
// as part of its picture, which a screen reader cannot read; this invisible
// label lies over that text and carries the same words as a static text. It
// draws nothing and lets every click through to the page.

#include <QLabel>

namespace quorbit {

class HelpTextArea : public QLabel {
  public:
    HelpTextArea(int page, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quorbit
