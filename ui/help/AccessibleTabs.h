#pragma once
// What assistive technology is told about the help pages' tabs: a TabRow is a
// page tab list, a TabSpot a page tab, selectable, selected on its own page,
// and pressed like a click.

namespace quorbit {

// Registers the tabs' accessible interfaces with Qt; once is enough, more is
// harmless.
void InstallAccessibleTabs();

} // namespace quorbit
