#pragma once
// One help page window (FormHelp, FormHelp3 ... FormHelp6): its picture and
// five tab spots, laid out from the page table. The page does not open other
// pages itself; it reports a tab click and HelpWindows does the replacing.

#include "resources/Artwork.h"
#include "ui/help/HelpContext.h"
#include <QWidget>

namespace quorbit {

class OuterGeometry;

class HelpPage : public QWidget {
    Q_OBJECT
  public:
    HelpPage(int page, const HelpContext& context);

    int Page() const { return page_; }

    // The opening steps, before the window is first shown: outer size from
    // PixelScale, the tab spots, the place from LeftWin/TopWin.
    void Form_Load();

    // Stores this window's outer top-left corner as the shared position
    // LeftWin/TopWin (HelpPlacement::StorePosition).
    void StorePosition();

  signals:
    // A tab spot that leads to another page was clicked.
    void tabClicked(int target);
    // The close step has run; the window is about to be destroyed.
    void unloaded(int page);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The one click handler of every spot; the page's own spot does nothing.
    void TabSpot_Click(int column);
    void Form_Unload();

    int page_;
    HelpContext context_;
    OuterGeometry* outer_;  // a child of the page
    bool unloaded_ = false; // closed: takes no more clicks and stores nothing more
    ArtworkPicture picture_;
};

} // namespace quorbit
