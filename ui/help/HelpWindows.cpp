#include "ui/help/HelpWindows.h"

#include "ui/help/AboutWindow.h"
#include "ui/help/HelpContext.h"
#include "ui/help/HelpPage.h"
#include "ui/help/HelpPageTable.h"

#include <QPointer>
#include <array>
#include <memory>
#include <vector>

namespace quorbit {

// Each window is either closed (null) or open. A window's pointer is cleared
// as soon as it closes, though Qt deletes the object a little later.
struct HelpWindows::Impl {
    HelpPlacement placement;
    Platform& platform;
    std::array<QPointer<HelpPage>, kHelpPageCount> pages;
    QPointer<AboutWindow> about;

    void OpenPage(int page);
    void ClosePage(int page);
    void OpenAbout();
    void CloseAbout();
    void ReplacePage(const HelpPage* from, int to);
};

namespace {

void BringToFront(QWidget& window) {
    // Some window managers offer to minimise even without a minimise box.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

} // namespace

void HelpWindows::Impl::OpenPage(int page) {
    if (pages[page]) {
        BringToFront(*pages[page]); // neither laid out nor moved again
        return;
    }
    auto* window = new HelpPage(page, HelpContext{placement, platform});
    pages[page] = window;
    QObject::connect(window, &HelpPage::tabClicked, window,
                     [this, window](int target) { ReplacePage(window, target); });
    QObject::connect(window, &HelpPage::unloaded, window,
                     [this](int closed) { pages[closed] = nullptr; });
    window->Form_Load();
    window->show();
    BringToFront(*window);
}

void HelpWindows::Impl::ClosePage(int page) {
    if (pages[page]) {
        pages[page]->close(); // its close step stores the position
    }
}

// A tab click: the new page opens exactly where this one stands, then this
// one closes (and stores the same position again). Only the open page of its
// kind may do this: a click from a page that has closed meanwhile is void.
void HelpWindows::Impl::ReplacePage(const HelpPage* from, int to) {
    const int page = from->Page();
    if (pages[page] != from) {
        return;
    }
    pages[page]->StorePosition();
    OpenPage(to);
    ClosePage(page);
}

void HelpWindows::Impl::OpenAbout() {
    if (about) {
        BringToFront(*about); // neither resized nor centred again
        return;
    }
    about = new AboutWindow(placement.PixelScale(), platform);
    about->Form_Load();
    about->show();
    BringToFront(*about);
}

void HelpWindows::Impl::CloseAbout() {
    if (about) {
        AboutWindow* window = about;
        about = nullptr;
        window->close();
    }
}

HelpWindows::HelpWindows(Platform& platform)
    : impl_(std::make_unique<Impl>(Impl{{}, platform, {}, {}})) {}

// The close steps run as at any close, storing into this object's own
// placement; the windows are then deleted at once rather than on the next
// turn of the event loop, which may never come.
HelpWindows::~HelpWindows() {
    std::vector<QPointer<QWidget>> open;
    for (HelpPage* page : impl_->pages) {
        open.emplace_back(page);
    }
    open.emplace_back(impl_->about.data());
    CloseAll();
    for (const QPointer<QWidget>& window : open) {
        delete window.data();
    }
}

HelpPlacement& HelpWindows::Placement() {
    return impl_->placement;
}

const HelpPlacement& HelpWindows::Placement() const {
    return impl_->placement;
}

// Open General before closing the others, so that it takes its place from
// LeftWin/TopWin before a closing page writes its own position there.
void HelpWindows::CommandHelp_Click() {
    impl_->OpenPage(kGeneral);
    impl_->CloseAbout();
    for (int page : {kScanArea, kQuality, kFile, kPrint}) {
        impl_->ClosePage(page);
    }
}

void HelpWindows::CommandAbout_Click() {
    impl_->OpenAbout();
    for (int page = 0; page < kHelpPageCount; ++page) {
        impl_->ClosePage(page);
    }
}

void HelpWindows::CloseAll() {
    impl_->CloseAbout();
    for (int page = 0; page < kHelpPageCount; ++page) {
        impl_->ClosePage(page);
    }
}

} // namespace quorbit
