// Write faults injected for real into a child process that stores one key,
// or all five as a close does: a file-size limit, a full disk, failing or
// interrupted system calls (kills included) and a store its user may not
// change. After each, the store holds either the previous file byte for byte
// or the whole new one (never some choices old and some new), and a write
// that reported failure changed nothing.

#include "settings/StartupSettings.h"

#include "calc/Catalog.h"

#include "tests/SanitizedBuild.h"
#include "tests/settings/ProbeProcess.h"
#include "tests/settings/StoreTestCase.h"

#include <QStandardPaths>
#include <QtTest>

#include <unistd.h>

using quorbit::StartupSettings;

namespace {

// The remembered choices' keys, in the order the window's start-up reads them.
const QStringList kKeys = [] {
    QStringList keys;
    for (const quorbit::KeyDefault& read : quorbit::kStartupReads) {
        keys << QString::fromLatin1(read.key.data(), static_cast<qsizetype>(read.key.size()));
    }
    return keys;
}();
const QStringList kPrevious = {"False", "False", "1200", "8", "150"};

// Long enough that every file-size limit below cuts the new file short.
const QString kNewScanRes(3000, 'x');
const QStringList kWriteArgs = {"write", "ScanRes=" + kNewScanRes};

QStringList ReadAll() {
    const quorbit::StoredTexts stored = StartupSettings::ReadAll();
    QStringList texts;
    for (const QString& key : kKeys) {
        texts << stored.Read(key, "<default>");
    }
    return texts;
}

QStringList NewChoices() {
    QStringList texts = kPrevious;
    texts[kKeys.indexOf("ScanRes")] = kNewScanRes;
    return texts;
}

// A close that changes every choice, in the order a close writes them; as
// ReadAll() returns them afterwards.
const QStringList kCloseArgs = {"write",        "Units=True",    "ScanRes=" + kNewScanRes,
                                "PrintRes=300", "ImageDepth=24", "PaperSize=True"};
const QStringList kClosedChoices = {"True", "True", kNewScanRes, "24", "300"};

bool CanRun(const QStringList& command) {
    QProcess process;
    process.start(command.first(), command.mid(1));
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

} // namespace

class SettingsFaultTest : public StoreTestCase {
    Q_OBJECT

  private slots:
    void fileSizeLimit_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("ignoreSignal");
        for (const int limit : {0, 40, 200, 1000, 3000}) {
            for (const bool ignoreSignal : {false, true}) {
                QTest::addRow("%d bytes, SIGXFSZ %s", limit, ignoreSignal ? "ignored" : "kills")
                    << limit << ignoreSignal;
            }
        }
    }

    void fileSizeLimit() {
        QFETCH(int, limit);
        QFETCH(bool, ignoreSignal);
        if (!CanRun({"prlimit", "--fsize=1000000", "true"})) {
            QSKIP("prlimit (util-linux) is not available");
        }
        StorePrevious(false);

        const QStringList args =
            ignoreSignal ? QStringList{"--ignore-sigxfsz"} + kWriteArgs : kWriteArgs;
        const ProbeProcess run =
            ProbeProcess::Run(args, {"prlimit", QString("--fsize=%1:%1").arg(limit), "--"});
        QVERIFY(run.started);
        QVERIFY2(!run.Succeeded(), "the new file cannot fit under the limit");
        // With the signal ignored the process lives to report the failure.
        QCOMPARE(run.crashed, !ignoreSignal);
        QCOMPARE(ScratchConfig::ReadFile(config_->StorePath()), previousBytes_);
        QCOMPARE(ReadAll(), kPrevious);
        if (!run.crashed) {
            QCOMPARE(config_->StoreDirEntries(), QStringList{"Quorbit.conf"});
        }
    }

    void systemCallFault_data() {
        // strace's -e inject= for the Nth matching call, N in place of %1.
        QTest::addColumn<QString>("injection");
        QTest::addColumn<bool>("damagedBefore");
        QTest::addColumn<bool>("wholeClose"); // all five choices, else ScanRes alone
        // QSaveFile may put a file in place by linking instead of renaming.
        const QString renames = "rename,renameat,renameat2,link,linkat";
        QTest::newRow("disk full from the Nth write")
            << "write,pwrite64,writev:error=ENOSPC:when=%1+" << false << false;
        QTest::newRow("disk full from the Nth write, damaged store")
            << "write,pwrite64,writev:error=ENOSPC:when=%1+" << true << false;
        QTest::newRow("disk full at the Nth flush to disk")
            << "fsync,fdatasync:error=ENOSPC:when=%1" << false << false;
        QTest::newRow("killed at the Nth write")
            << "write,pwrite64,writev:signal=SIGKILL:when=%1" << false << false;
        QTest::newRow("killed at the Nth rename or link")
            << renames + ":signal=SIGKILL:when=%1" << false << false;
        QTest::newRow("killed at the Nth rename or link, damaged store")
            << renames + ":signal=SIGKILL:when=%1" << true << false;
        QTest::newRow("Nth rename or link fails")
            << renames + ":error=EIO:when=%1" << false << false;
        QTest::newRow("killed at the Nth flush to disk")
            << "fsync:signal=SIGKILL:when=%1" << false << false;
        // One write per choice would leave the choices before the kill new
        // and those after it old.
        QTest::newRow("whole close, killed at the Nth rename or link")
            << renames + ":signal=SIGKILL:when=%1" << false << true;
        QTest::newRow("whole close, killed at the Nth flush to disk")
            << "fsync:signal=SIGKILL:when=%1" << false << true;
        QTest::newRow("whole close, disk full from the Nth write")
            << "write,pwrite64,writev:error=ENOSPC:when=%1+" << false << true;
    }

    // Runs the write once with the fault at the 1st matching call, once at
    // the 2nd, and so on until a run no longer reaches the fault.
    void systemCallFault() {
        QFETCH(QString, injection);
        QFETCH(bool, damagedBefore);
        QFETCH(bool, wholeClose);
        const QStringList writeArgs = wholeClose ? kCloseArgs : kWriteArgs;
        const QStringList newChoices = wholeClose ? kClosedChoices : NewChoices();
        if (!CanRun({"strace", "-f", "-qq", "-o", "/dev/null", "true"})) {
            QSKIP("strace is not installed or may not trace here (ptrace not permitted)");
        }
        if (quorbit::test::kSanitizedBuild && injection.startsWith("write") &&
            injection.contains(":error=")) {
            QSKIP("failing writes stop the sanitizer runtime itself; covered by the plain build");
        }
        const QString log = config_->Root() + "/strace.log";
        const QString syscalls = injection.section(':', 0, 0);

        int faults = 0;
        bool reachedEnd = false;
        for (int call = 1; call <= 100 && !reachedEnd; ++call) {
            StorePrevious(damagedBefore);
            const ProbeProcess run = ProbeProcess::Run(
                writeArgs, {"strace", "-f", "-qq", "-o", log, "-e", "trace=" + syscalls, "-e",
                            "inject=" + injection.arg(call)});
            QVERIFY(run.started);
            const QByteArray trace = ScratchConfig::ReadFile(log);
            const bool faulted = trace.contains("(INJECTED)") || trace.contains("killed by");
            faults += faulted;
            reachedEnd = !faulted;
            const QString where = QString("fault at call %1").arg(call);

            const bool previousKept =
                ScratchConfig::ReadFile(config_->StorePath()) == previousBytes_;
            const bool newLanded = !previousKept && ReadAll() == newChoices;
            QVERIFY2(previousKept || newLanded, qPrintable(where + ": store damaged"));
            if (run.Succeeded()) {
                QVERIFY2(newLanded, qPrintable(where + ": success reported, not stored"));
            } else {
                QVERIFY2(faulted, qPrintable(where + ": failed without a fault"));
                QVERIFY2(run.crashed || previousKept,
                         qPrintable(where + ": failure reported, store changed"));
            }
            if (previousKept) {
                QCOMPARE(ReadAll(), kPrevious);
            }
            // A file that did not parse is set aside whole, or not at all.
            if (QFileInfo::exists(config_->BadPath())) {
                QVERIFY(damagedBefore);
                QCOMPARE(ScratchConfig::ReadFile(config_->BadPath()), previousBytes_);
            }
            if (newLanded && damagedBefore) {
                QVERIFY2(QFileInfo::exists(config_->BadPath()), qPrintable(where));
            }
            // Only a killed process may leave its draft behind, and the next
            // write clears it away.
            if (run.crashed) {
                QVERIFY(WriteKey("Units", "False"));
            }
            QStringList expected{"Quorbit.conf"};
            if (QFileInfo::exists(config_->BadPath())) {
                expected.append("Quorbit.conf.bad");
            }
            QCOMPARE(config_->StoreDirEntries(), expected);
        }
        QVERIFY2(faults > 0, "no call matched the injection");
        QVERIFY2(reachedEnd, "the write never ran without a fault");
        qInfo("%d faulting runs", faults);
    }

    // A close reaches the disk with one fsync of the new file and one of its
    // folder, not one pair per choice. (Qt's own lock and save files add
    // fdatasync calls of their own, which are not counted here.)
    void closeFlushesTheFileAndItsFolderOnce() {
        if (!CanRun({"strace", "-f", "-qq", "-o", "/dev/null", "true"})) {
            QSKIP("strace is not installed or may not trace here (ptrace not permitted)");
        }
        StorePrevious(false);
        const QString log = config_->Root() + "/strace.log";
        const ProbeProcess run = ProbeProcess::Run(
            kCloseArgs, {"strace", "-f", "-qq", "-y", "-o", log, "-e", "trace=fsync"});
        QVERIFY2(run.Succeeded(), run.errors.constData());
        QCOMPARE(ReadAll(), kClosedChoices);

        QStringList flushed;
        for (const QString& line : QString::fromUtf8(ScratchConfig::ReadFile(log)).split('\n')) {
            const qsizetype open = line.indexOf('<');
            if (open >= 0 && line.contains(" fsync(")) {
                flushed << line.mid(open + 1, line.indexOf('>', open) - open - 1);
            }
        }
        QCOMPARE(flushed.size(), 2);
        QVERIFY2(flushed[0].startsWith(config_->StorePath() + ".new-"), qPrintable(flushed[0]));
        QCOMPARE(flushed[1], config_->StoreDir());
    }

    // A flush that fails (a late write error of a full disk or a network
    // file system) stops the write before anything is put in place: Qt's own
    // save would ignore it and report success.
    void failedFlushKeepsThePreviousStore_data() {
        QTest::addColumn<bool>("damagedBefore"); // the first flush is then the .bad copy's
        QTest::newRow("the new file's flush fails") << false;
        QTest::newRow("the damaged file's copy's flush fails") << true;
    }

    void failedFlushKeepsThePreviousStore() {
        QFETCH(bool, damagedBefore);
        if (!CanRun({"strace", "-f", "-qq", "-o", "/dev/null", "true"})) {
            QSKIP("strace is not installed or may not trace here (ptrace not permitted)");
        }
        StorePrevious(damagedBefore);
        const ProbeProcess run =
            ProbeProcess::Run(kCloseArgs, {"strace", "-f", "-qq", "-o", "/dev/null", "-e",
                                           "trace=fsync", "-e", "inject=fsync:error=EIO:when=1"});
        QVERIFY(run.started && !run.crashed);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(ScratchConfig::ReadFile(config_->StorePath()), previousBytes_);
        QCOMPARE(config_->StoreDirEntries(), QStringList{"Quorbit.conf"});
    }

    void storeItsUserMayNotChange_data() {
        QTest::addColumn<int>("folderMode"); // for the user the write runs as
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<bool>("readable");
        QTest::newRow("read-only folder") << 05 << 06 << true;
        QTest::newRow("read-only file") << 07 << 04 << true;
        QTest::newRow("unreadable file") << 07 << 02 << false;
    }

    void storeItsUserMayNotChange() {
        QFETCH(int, folderMode);
        QFETCH(int, fileMode);
        QFETCH(bool, readable);
        StorePrevious(false);

        // Root ignores permissions: drop to nobody and set the others' bits,
        // or, for anyone else, set the owner's bits and run as oneself.
        QStringList wrapper;
        int shift = 6;
        if (geteuid() == 0) {
            wrapper = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
            if (!CanRun(wrapper + QStringList{"true"})) {
                QSKIP("cannot drop to user nobody with setpriv (util-linux)");
            }
            shift = 0;
        }
        const auto mode = [shift](int bits) { return (bits << shift) | (shift ? 0 : 0700); };
        QCOMPARE(chmod(QFile::encodeName(config_->StorePath()).constData(), mode(fileMode)), 0);
        QCOMPARE(chmod(QFile::encodeName(config_->StoreDir()).constData(), mode(folderMode)), 0);

        const ProbeProcess write = ProbeProcess::Run(kWriteArgs, wrapper);
        const ProbeProcess read = ProbeProcess::Run(QStringList{"read"} + kKeys, wrapper);
        chmod(QFile::encodeName(config_->StoreDir()).constData(), 0700);
        chmod(QFile::encodeName(config_->StorePath()).constData(), 0600);

        QVERIFY(write.started && !write.crashed);
        QCOMPARE(write.exitCode, 1);
        QCOMPARE(ScratchConfig::ReadFile(config_->StorePath()), previousBytes_);
        QCOMPARE(config_->StoreDirEntries(), QStringList{"Quorbit.conf"});
        QVERIFY2(read.Succeeded(), read.errors.constData());
        QCOMPARE(read.OutputLines(), readable ? kPrevious : QStringList(kKeys.size(), "<default>"));
    }

  private:
    // The store as an earlier close left it, or as a hand edit damaged it.
    void StorePrevious(bool damaged) {
        QDir(config_->StoreDir()).removeRecursively();
        for (qsizetype i = 0; i < kKeys.size(); ++i) {
            QVERIFY(WriteKey(kKeys[i], kPrevious[i]));
        }
        if (damaged) {
            QByteArray bytes = ScratchConfig::ReadFile(config_->StorePath());
            QVERIFY(config_->WriteStore(bytes + "a line that is no setting\n"));
        }
        previousBytes_ = ScratchConfig::ReadFile(config_->StorePath());
        QVERIFY(!previousBytes_.isEmpty());
    }

    QByteArray previousBytes_;
};

QTEST_GUILESS_MAIN(SettingsFaultTest)
#include "SettingsFaultTest.moc"
