#pragma once
// Getting file contents onto the disk, not just into the page cache, so that
// what a write reports as stored survives a crash or a power cut.

#include <QByteArray>
#include <QString>

namespace quorbit {

// Flushes the file's data to the disk.
bool SyncFile(const QString& path);

// Flushes the directory itself, so that a rename into it is on the disk.
bool SyncDirectory(const QString& path);

// Replaces the file at path with bytes, all or nothing, on the disk.
bool SaveDurably(const QString& path, const QByteArray& bytes);

} // namespace quorbit
