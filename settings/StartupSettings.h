#pragma once
// The per-user store of the main window's five remembered choices: texts by
// key in section "Startup" of application "Quorbit", kept in the INI file
// Quorbit/Quorbit.conf of the user's configuration folder ($XDG_CONFIG_HOME,
// by default ~/.config). Each read and write stands alone; texts are stored
// and returned unchanged.

#include <QString>

namespace quorbit {

class StartupSettings {
  public:
    // The stored text of key, or defaultText when the key is absent. Never
    // fails: a key that cannot be read from a missing, unreadable or damaged
    // store gives its default; keys that do parse are used.
    static QString Read(const QString& key, const QString& defaultText);

    // Stores text under key. Either the whole new store lands on disk before
    // this returns (true), or the previous store is left as it was (false).
    // A store that did not parse is first copied aside to Quorbit.conf.bad.
    static bool Write(const QString& key, const QString& text);
};

} // namespace quorbit
