#include "settings/AtomicIniWriter.h"

#include "settings/DurableFile.h"
#include "settings/IniSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace quorbit {

namespace {

// Lets QSettings write the INI text into a fresh file and returns what it
// meant to write, as it holds it in memory (keys normalised its way).
std::optional<QVariantMap> WriteIni(const QString& path, const QVariantMap& values) {
    QSettings ini(path, QSettings::IniFormat);
    ini.setFallbacksEnabled(false);
    for (auto it = values.begin(); it != values.end(); ++it) {
        ini.setValue(it.key(), it.value());
    }
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        return std::nullopt;
    }
    QVariantMap intended;
    for (const QString& key : ini.allKeys()) {
        intended.insert(key, ini.value(key));
    }
    return intended;
}

bool IsList(const QVariant& value) {
    return value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList;
}

// QSettings reads a list back as a QVariantList when an item looks like a
// typed value ("@..."), although it wrote a QStringList: the same setting.
bool SameSetting(const QVariant& intended, const QVariant& read) {
    return intended == read ||
           (IsList(intended) && IsList(read) && intended.toStringList() == read.toStringList());
}

// QSettings can report success for a file that a full disk or a file-size
// limit left empty or cut short, so the bytes on the disk are read back
// (SettingsFaultTest::fileSizeLimit fails without this).
bool HoldsExactly(const QString& path, const QVariantMap& values) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    const std::optional<IniSnapshot> written = IniSnapshot::Parse(bytes);
    if (!written || written->damaged || written->values.keys() != values.keys()) {
        return false;
    }
    return std::all_of(values.keyValueBegin(), values.keyValueEnd(), [&](const auto& entry) {
        return SameSetting(entry.second, written->values.value(entry.first));
    });
}

QFileDevice::Permissions PermissionsFor(const QFileInfo& target) {
    // The draft QSettings makes is open to all readers (the umask's mode): a
    // store keeps the mode its user gave it, and a new one is its user's alone.
    return target.exists() ? target.permissions()
                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

} // namespace

bool AtomicIniWriter::Replace(const QString& path, const QVariantMap& values) {
    // A store kept elsewhere through a symbolic link (managed dotfiles) stays
    // a link: the file it points to is replaced.
    const QFileInfo link(path);
    const QFileInfo target(!link.isSymLink()                    ? path
                           : link.canonicalFilePath().isEmpty() ? link.symLinkTarget()
                                                                : link.canonicalFilePath());
    const QString draftPrefix = target.fileName() + ".new-";

    // Under the caller's lock no other draft is being written: any draft
    // found is left by a writer that was killed, and goes.
    QDir folder = target.absoluteDir();
    for (const QString& leftover :
         folder.entryList({draftPrefix + "*"}, QDir::Files | QDir::Hidden | QDir::System)) {
        folder.remove(leftover);
    }

    // Same folder, so the final rename is atomic: a kill at any point leaves
    // the old file or the whole new one. The draft is flushed before the
    // rename, as QSettings' own save flushes but ignores a failed flush.
    const QString draft = folder.filePath(
        draftPrefix + QString::number(QRandomGenerator::global()->generate64(), 16));
    const std::optional<QVariantMap> intended = WriteIni(draft, values);
    const bool ready = intended && HoldsExactly(draft, *intended) &&
                       QFile::setPermissions(draft, PermissionsFor(target)) && SyncFile(draft) &&
                       std::rename(QFile::encodeName(draft).constData(),
                                   QFile::encodeName(target.absoluteFilePath()).constData()) == 0;
    if (!ready) {
        QFile::remove(draft);
        return false;
    }
    // The new file is in place; a failure to flush the folder entry cannot
    // bring the old one back, so it is not reported as a failed write.
    SyncDirectory(folder.absolutePath());
    return true;
}

} // namespace quorbit
