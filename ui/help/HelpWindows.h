#pragma once
// The five help pages and the About window, as the main window drives them.
// The windows are modeless and not owned by the main window; each is created
// when it opens and destroyed when it closes. The pages open at, and write
// back, the main window's shared position LeftWin/TopWin (twips).

#include <cstdint>
#include <memory>

namespace quorbit {

class Platform;

class HelpWindows {
  public:
    HelpWindows(const std::int16_t& pixelScale, std::int32_t& leftWin, std::int32_t& topWin,
                Platform& platform);
    ~HelpWindows();
    HelpWindows(const HelpWindows&) = delete;
    HelpWindows& operator=(const HelpWindows&) = delete;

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
