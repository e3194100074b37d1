#pragma once
// Replaces an INI settings file as a whole: the new file lands complete, or
// the old one stays exactly as it was.

#include <QString>
#include <QVariantMap>

namespace quorbit {

class AtomicIniWriter {
  public:
    // Writes values ("Section/Key" -> value) as the new contents of the file
    // at path. True once the new file is complete and on the disk; false,
    // with the old file untouched, on any failure. The caller holds the
    // file's lock: drafts that a killed writer left next to it are removed.
    static bool Replace(const QString& path, const QVariantMap& values);
};

} // namespace quorbit
