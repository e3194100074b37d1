#pragma once
// The per-user store of the main window's five remembered choices: texts by
// key in section "Startup" of application "Quorbit", kept in the INI file
// Quorbit/Quorbit.conf of the user's configuration folder ($XDG_CONFIG_HOME,
// by default ~/.config). Texts are stored and returned unchanged.
//
// Start-up reads the file once (ReadAll) and a close replaces it once
// (WriteAll): the file then holds what one write per key would leave, but a
// crash or a full disk can no longer leave some choices old and some new.
//
// Each step of a write, with the failure it guards against and the test that
// shows it (tests/settings):
// - the lock Quorbit.conf.lock: two writers at once would each rewrite the
//   file from what they read, one losing the other's keys; a lock a killed
//   process left is broken (lockOfARunningWriterIsRespected,
//   lockLeftByAKilledProcessIsBroken);
// - parsing through a scratch copy (IniSnapshot): Qt's settings cache would
//   return a stale parse of a file replaced within one clock tick, and would
//   miss that it did not parse (fileReplacedBehindTheStoreIsSeenAtOnce,
//   storedFileIsReadAsFarAsItParses);
// - Quorbit.conf.bad: a rewrite keeps only what parsed, so a damaged file is
//   first copied aside whole (storedFileIsReadAsFarAsItParses, the damaged
//   rows of systemCallFault);
// - a draft beside the file, renamed over it: a process killed mid-write
//   leaves the old file or the whole new one (systemCallFault), and the next
//   write clears away such a draft;
// - reading the draft back before the rename: QSettings reports success for
//   a file that a full disk or a file-size limit cut short (fileSizeLimit,
//   the disk-full rows of systemCallFault);
// - flushing the draft and the .bad copy to the disk, checked, before they
//   are put in place: Qt's own saves (QSaveFile, and QSettings through it)
//   ignore a failed flush, and would put in place a file whose data never
//   reaches the disk (failedFlushKeepsThePreviousStore,
//   closeFlushesTheFileAndItsFolderOnce);
// - flushing the folder after the rename: a power cut soon after a close
//   could otherwise bring the previous store back (no test can cut the
//   power: closeFlushesTheFileAndItsFolderOnce shows the flush is made);
// - the store's permissions and symbolic link kept, and a store that cannot
//   be read, is read-only or is no file never replaced (storeKeepsItsPermissions,
//   storeBehindASymlinkStaysALink, storeItsUserMayNotChange,
//   storeThatIsNoFileIsNeverReplaced).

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

    // Stores every text under its key, later entries over earlier ones, in
    // one replacement of the file: either the whole new store lands on disk
    // before this returns (true), or the previous store is left as it was
    // (false). A store that did not parse is first copied aside to
    // Quorbit.conf.bad.
    static bool WriteAll(const QList<KeyText>& texts);
};

} // namespace quorbit
