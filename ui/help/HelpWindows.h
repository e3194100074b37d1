#pragma once
// The five help pages and the About window, as the main window drives them.
// The windows are modeless and not owned by the main window; each is created
// when it opens and destroyed when it closes. The pages open at, and write
// back, the shared position LeftWin/TopWin (twips) of the placement held here.

#include "ui/help/HelpPlacement.h"

#include <memory>

namespace quorbit {

class Platform;

class HelpWindows {
  public:
    explicit HelpWindows(Platform& platform);
    // Closes what is still open (a test, an early exit) as CloseAll does.
    ~HelpWindows();
    HelpWindows(const HelpWindows&) = delete;
    HelpWindows& operator=(const HelpWindows&) = delete;

    // PixelScale and the shared position, for the whole run: the main window
    // sets them at start-up, the windows read them and the pages store theirs.
    HelpPlacement& Placement();
    const HelpPlacement& Placement() const;

    // The main window's Help button: open the General page, then close
    // FormAbout, FormHelp3, FormHelp4, FormHelp5, FormHelp6.
    void CommandHelp_Click();

    // The main window's About button: open FormAbout, then close
    // FormHelp, FormHelp3, FormHelp4, FormHelp5, FormHelp6.
    void CommandAbout_Click();

    // The main window is closing: close FormAbout, FormHelp, FormHelp3 ...
    // FormHelp6 in that order (a page records its position as it closes).
    void CloseAll();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace quorbit
