#include "settings/IniSnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryFile>

namespace quorbit {

namespace {

// QSettings reads INI files as UTF-8 and turns invalid bytes into U+FFFD, so
// a file that is not UTF-8 would not survive a rewrite.
bool IsUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

IniSnapshot IniSnapshot::Load(const QString& path) {
    IniSnapshot unreadable;
    unreadable.state = State::Unreadable;

    const QFileInfo info(path);
    if (!info.exists()) {
        return {};
    }
    // Only a regular file: reading a pipe or a device could block for ever.
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        return unreadable;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return unreadable;
    }
    return Parse(bytes).value_or(unreadable);
}

std::optional<IniSnapshot> IniSnapshot::Parse(const QByteArray& bytes) {
    // A name QSettings has never seen, so its cache holds nothing for it;
    // a copy cut short fails the write or the flush.
    QTemporaryFile scratch;
    if (!scratch.open() || scratch.write(bytes) != bytes.size() || !scratch.flush()) {
        return std::nullopt;
    }
    QSettings ini(scratch.fileName(), QSettings::IniFormat);
    ini.setFallbacksEnabled(false);

    IniSnapshot snapshot;
    snapshot.state = State::Parsed;
    snapshot.bytes = bytes;
    for (const QString& key : ini.allKeys()) {
        snapshot.values.insert(key, ini.value(key));
    }
    snapshot.damaged = ini.status() != QSettings::NoError || !IsUtf8(bytes);
    return snapshot;
}

} // namespace quorbit
