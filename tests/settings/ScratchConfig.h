#pragma once
// A throw-away configuration folder in place of the user's: while alive it is
// $XDG_CONFIG_HOME for this process and for every child it starts, and
// $TMPDIR is a folder inside it, so scratch files a killed child leaves
// behind go with it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <sys/stat.h>

class ScratchConfig {
  public:
    ScratchConfig() {
        // Open to every user, for children run as another one.
        const QString tmp = dir_.path() + "/tmp";
        QDir().mkpath(tmp);
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
        chmod(QFile::encodeName(tmp).constData(), 01777);
        SetVariable("XDG_CONFIG_HOME", dir_.path());
        SetVariable("TMPDIR", tmp);
    }
    ~ScratchConfig() {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
            if (it->has_value()) {
                qputenv(it.key(), **it);
            } else {
                qunsetenv(it.key());
            }
        }
    }
    ScratchConfig(const ScratchConfig&) = delete;
    ScratchConfig& operator=(const ScratchConfig&) = delete;

    bool IsValid() const { return dir_.isValid(); }
    QString Root() const { return dir_.path(); }
    QString StoreDir() const { return dir_.path() + "/Quorbit"; }
    QString StorePath() const { return StoreDir() + "/Quorbit.conf"; }
    QString BadPath() const { return StorePath() + ".bad"; }

    // Puts bytes in place as the store, as a hand edit or an older run would.
    bool WriteStore(const QByteArray& bytes) const { return WriteFile(StorePath(), bytes); }

    static bool WriteFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size() && file.flush();
    }

    // The file's bytes, or a null QByteArray when it cannot be read.
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Everything in the store's folder, to spot files left behind.
    QStringList StoreDirEntries() const {
        return QDir(StoreDir())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }

  private:
    void SetVariable(const char* name, const QString& value) {
        saved_.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                            : std::nullopt);
        qputenv(name, QFile::encodeName(value));
    }

    QTemporaryDir dir_;
    QMap<const char*, std::optional<QByteArray>> saved_;
};
