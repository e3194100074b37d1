#include "settings/StartupSettings.h"

#include "settings/AtomicIniWriter.h"
#include "settings/DurableFile.h"
#include "settings/IniSnapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace quorbit {

namespace {

const QString kSection = QStringLiteral("Startup/");

// A lock left by a killed process (one naming a dead process, or garbage
// naming none) is broken once it is this old; a lock held by a running
// writer is never broken (QLockFile keeps it locked while it lives).
constexpr int kStaleLockMs = 500;
constexpr int kLockWaitMs = 1000;

// The file QSettings uses for organisation and application "Quorbit" in user
// scope, worked out at each call: QSettings fixes its own paths once per
// process, and the configuration folder may change between calls.
QString StorePath() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config.isEmpty() ? QString() : config + QStringLiteral("/Quorbit/Quorbit.conf");
}

} // namespace

QString StoredTexts::Read(const QString& key, const QString& defaultText) const {
    // Lists, byte arrays and other non-text values come only from hand edits.
    const QVariant value = values_.value(kSection + key);
    return value.typeId() == QMetaType::QString ? value.toString() : defaultText;
}

StoredTexts StartupSettings::ReadAll() {
    const QString path = StorePath();
    return StoredTexts(path.isEmpty() ? QVariantMap() : IniSnapshot::Load(path).values);
}

bool StartupSettings::WriteAll(const QList<KeyText>& texts) {
    const QString path = StorePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }

    // The name QSettings itself locks, so plain QSettings writers are kept out too.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs)) {
        return false;
    }

    const IniSnapshot current = IniSnapshot::Load(path);
    // A store that cannot be read, or that its user made read-only, is never replaced.
    if (current.state == IniSnapshot::State::Unreadable ||
        (current.state == IniSnapshot::State::Parsed && !QFileInfo(path).isWritable())) {
        return false;
    }
    // Whatever did not parse is lost by the rewrite: keep the file as it was.
    if (current.damaged && !SaveDurably(path + QStringLiteral(".bad"), current.bytes)) {
        return false;
    }

    QVariantMap values = current.values;
    for (const KeyText& entry : texts) {
        values.insert(kSection + entry.key, entry.text);
    }
    return AtomicIniWriter::Replace(path, values);
}

} // namespace quorbit
