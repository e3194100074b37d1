#pragma once

#include <QString>

namespace quorbit::art {

// The text of each help page as simple HTML; "<!--shot-->" marks where the
// picture of the main window floats in. Index 0 = General ... 4 = Print.
QString HelpText(int page);

} // namespace quorbit::art
