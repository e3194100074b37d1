#pragma once
// The per-user store of the main window's five remembered choices: texts by
// key in section "Startup" of application "Quorbit", kept in the INI file
// Quorbit/Quorbit.conf of the user's configuration folder ($XDG_CONFIG_HOME,
// by default ~/.config). Texts are stored and returned unchanged.
//
// Start-up reads the file once (ReadAll) and a close replaces it once
// (WriteAll): the file then holds what one write per key would leave, but a
// crash or a full disk can no longer leave some choices old and some new.

#include <QList>
#include <QString>
#include <QVariantMap>

#include <utility>

namespace quorbit {

// The store as one read found it.
class StoredTexts {
  public:
    explicit StoredTexts(QVariantMap values = {}) : values_(std::move(values)) {}

    // The stored text of key, or defaultText when the key is absent.
    QString Read(const QString& key, const QString& defaultText) const;

  private:
    QVariantMap values_; // "Startup/Key" -> value, as parsed
};

struct KeyText {
    QString key;
    QString text;
};

class StartupSettings {
  public:
    // Reads the file once. Never fails: a missing, unreadable or damaged
    // store gives every key it cannot read its default; keys that parse are used.
    static StoredTexts ReadAll();

    // One key from a fresh read of the file.
    static QString Read(const QString& key, const QString& defaultText);

    // Stores every text under its key, later entries over earlier ones, in
    // one replacement of the file: either the whole new store lands on disk
    // before this returns (true), or the previous store is left as it was
    // (false). A store that did not parse is first copied aside to
    // Quorbit.conf.bad.
    static bool WriteAll(const QList<KeyText>& texts);

    // WriteAll of a single key.
    static bool Write(const QString& key, const QString& text);
};

} // namespace quorbit
