#pragma once
// The per-user store of the main window's five remembered choices: texts by
// key in section "Startup" of application "Quorbit". Each read and write
// stands alone; texts are stored and returned unchanged.

#include <QString>

namespace quorbit {

class StartupSettings {
public:
    // The stored text of key, or defaultText when the key is absent. Never
    // fails: an unreadable or damaged store gives the defaults.
    static QString Read(const QString& key, const QString& defaultText);

    // Stores text under key. Either the whole new store lands on disk before
    // this returns (true), or the previous store is left as it was (false).
    static bool Write(const QString& key, const QString& text);
};

} // namespace quorbit
