#include "settings/DurableFile.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace quorbit {

namespace {

bool SyncPath(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

} // namespace

bool SyncFile(const QString& path) {
    return SyncPath(path, 0);
}

bool SyncDirectory(const QString& path) {
    return SyncPath(path, O_DIRECTORY);
}

// QSaveFile flushes before it puts the file in place, but ignores a failed
// flush and reports success: the flush is made here too, and checked.
bool SaveDurably(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
           ::fsync(file.handle()) == 0 && file.commit();
}

} // namespace quorbit
