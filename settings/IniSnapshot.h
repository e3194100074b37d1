#pragma once
// One look at an INI settings file: its bytes as they were on disk and what
// parsing them gave, taken without the settings cache that Qt keeps per file
// name (which can return a stale copy when a file is replaced by another of
// the same size within the same clock tick).

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorbit {

struct IniSnapshot {
    enum class State {
        Missing,    // no file: every key is absent
        Unreadable, // the file exists but could not be read or parsed
        Parsed,
    };

    State state = State::Missing;
    QByteArray bytes;     // the file as read (Parsed only)
    QVariantMap values;   // "Section/Key" -> value, for every key that parsed
    bool damaged = false; // part of the file did not parse: a rewrite would lose it

    static IniSnapshot Load(const QString& path);

    // Parses bytes as an INI file through a private scratch copy with a name
    // never used before; nullopt when no scratch copy could be made.
    static std::optional<IniSnapshot> Parse(const QByteArray& bytes);
};

} // namespace quorbit
