// The store's behaviour seen through its calls: defaults, round trips into a
// later run, a close's one write against five single ones, damaged files,
// texts that INI files treat specially, and lock files left by killed
// processes. (How long a stale or held lock delays a close is measured in
// bench/SettingsLockBench.cpp.)

#include "settings/StartupSettings.h"
#include "settings/IniSnapshot.h"

#include "tests/settings/ProbeProcess.h"
#include "tests/settings/ScratchConfig.h"

#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

using quorbit::StartupSettings;

namespace {

// The start-up reads in the main window's order, with their defaults.
const QStringList kReadKeys = {"Units", "PaperSize", "ScanRes", "ImageDepth", "PrintRes"};
const QStringList kDefaults = {"1", "1", "600", "24", "300"};

// Start-up: one read of the store, the keys taken in the main window's order.
QStringList ReadAll() {
    const quorbit::StoredTexts stored = StartupSettings::ReadAll();
    QStringList texts;
    for (qsizetype i = 0; i < kReadKeys.size(); ++i) {
        texts << stored.Read(kReadKeys[i], kDefaults[i]);
    }
    return texts;
}

// A close: the five choices in the main window's order.
const QList<quorbit::KeyText> kCloseWrites = {{"Units", "False"},
                                              {"ScanRes", "1200"},
                                              {"PrintRes", "150"},
                                              {"ImageDepth", "8"},
                                              {"PaperSize", "False"}};
// The same choices as ReadAll() returns them.
const QStringList kClosedChoices = {"False", "False", "1200", "8", "150"};

bool Close() {
    return StartupSettings::WriteAll(kCloseWrites);
}

// QSettings reads a list back as a QVariantList once an item looks like a
// typed value ("@..."), though it was a QStringList: compare the texts.
QVariantMap Comparable(QVariantMap values) {
    for (QVariant& value : values) {
        if (value.typeId() == QMetaType::QVariantList) {
            value = value.toStringList();
        }
    }
    return values;
}

} // namespace

class StartupSettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        config_ = std::make_unique<ScratchConfig>();
        QVERIFY(config_->isValid());
    }
    void cleanup() { config_.reset(); }

    void emptyStoreGivesDefaultsAndStaysEmpty() {
        QCOMPARE(ReadAll(), kDefaults);
        QVERIFY2(!QFileInfo::exists(config_->storeDir()), "a read created the store");
    }

    void closedChoicesComeBackInALaterRun() {
        QVERIFY(Close());

        const QStringList readArgs = QStringList{"read"} + kReadKeys;
        const ProbeProcess laterRun = ProbeProcess::run(readArgs);
        QVERIFY2(laterRun.succeeded(), laterRun.errors.constData());
        QCOMPARE(laterRun.outputLines(), kClosedChoices);

        // The same file as a plain QSettings for "Quorbit"/"Quorbit" in user scope.
        const ProbeProcess native = ProbeProcess::run(QStringList{"native"} + kReadKeys);
        QVERIFY2(native.succeeded(), native.errors.constData());
        QCOMPARE(native.outputLines(), kClosedChoices);
        QVERIFY(ScratchConfig::readFile(config_->storePath()).startsWith("[Startup]\n"));
    }

    // Qt keeps parsed settings files by name and trusts its copy while size
    // and modification time match, which a rewrite within one clock tick
    // can keep: every read and write must look at the file afresh.
    void fileReplacedBehindTheStoreIsSeenAtOnce() {
        const auto store = [this](const char* scanRes) {
            return config_->writeStore(QByteArray("[Startup]\nScanRes=") + scanRes + "\n");
        };
        for (int i = 0; i < 50; ++i) {
            QVERIFY(store("1200"));
            QCOMPARE(StartupSettings::Read("ScanRes", "600"), "1200");
            QVERIFY(store("2400"));
            QCOMPARE(StartupSettings::Read("ScanRes", "600"), "2400");
            QVERIFY(store("4800"));
            QVERIFY(StartupSettings::Write("PrintRes", "150"));
            QCOMPARE(StartupSettings::Read("ScanRes", "600"), "4800");
        }
    }

    // A close replaces the file once, yet leaves in it, byte for byte, what
    // the five single writes of the same choices would have left, the copy
    // of a damaged file included.
    void oneCloseLeavesWhatFiveWritesWould_data() {
        QTest::addColumn<QByteArray>("before"); // empty: no store yet
        QTest::newRow("no store") << QByteArray();
        QTest::newRow("earlier choices")
            << QByteArray("[Startup]\nImageDepth=24\nPaperSize=True\nPrintRes=300\n"
                          "ScanRes=600\nUnits=True\n");
        QTest::newRow("hand edit with another section and spacing")
            << QByteArray("[General]\nfoo=bar\n\n[Startup]\nUnits = True\nExtra=kept\n");
        QTest::newRow("damaged") << QByteArray("[Startup]\nScanRes=600\nthis is no setting\n");
    }

    void oneCloseLeavesWhatFiveWritesWould() {
        QFETCH(QByteArray, before);
        const auto closeWith = [&](bool oneWrite) {
            QDir(config_->storeDir()).removeRecursively();
            if (!before.isEmpty()) {
                QVERIFY(config_->writeStore(before));
            }
            if (oneWrite) {
                QVERIFY(Close());
            } else {
                for (const quorbit::KeyText& choice : kCloseWrites) {
                    QVERIFY(StartupSettings::Write(choice.key, choice.text));
                }
            }
        };
        closeWith(false);
        const QByteArray fiveWrites = ScratchConfig::readFile(config_->storePath());
        const QByteArray fiveWritesBad = ScratchConfig::readFile(config_->badPath());
        closeWith(true);
        QCOMPARE(ScratchConfig::readFile(config_->storePath()), fiveWrites);
        QCOMPARE(ScratchConfig::readFile(config_->badPath()), fiveWritesBad);
        QCOMPARE(ReadAll(), kClosedChoices);
        // The start-up read agrees with single reads of each key.
        for (qsizetype i = 0; i < kReadKeys.size(); ++i) {
            QCOMPARE(StartupSettings::Read(kReadKeys[i], kDefaults[i]), ReadAll()[i]);
        }
    }

    void storedFileIsReadAsFarAsItParses_data() {
        QTest::addColumn<QByteArray>("content");
        // The reads in start-up order: Units, PaperSize, ScanRes, ImageDepth, PrintRes.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("damaged");

        QTest::newRow("only ScanRes") << QByteArray("[Startup]\nScanRes=1200\n")
                                      << QStringList{"1", "1", "1200", "24", "300"} << false;
        QTest::newRow("empty texts are not absent")
            << QByteArray("[Startup]\nUnits=\nScanRes=\nPrintRes=\n")
            << QStringList{"", "1", "", "24", ""} << false;
        QTest::newRow("hand edit with spaces and another section")
            << QByteArray("[General]\nfoo=bar\n\n[Startup]\nUnits = False\nImageDepth=8\n")
            << QStringList{"False", "1", "600", "8", "300"} << false;
        QTest::newRow("cut short in a value")
            << QByteArray("[Startup]\nUnits=False\nScanRes=12")
            << QStringList{"False", "1", "12", "24", "300"} << false;
        QTest::newRow("list instead of a text")
            << QByteArray("[Startup]\nImageDepth=8, 16\nPrintRes=150\n")
            << QStringList{"1", "1", "600", "24", "150"} << false;
        QTest::newRow("empty file") << QByteArray() << kDefaults << false;
        QTest::newRow("junk line")
            << QByteArray("[Startup]\nScanRes=1200\nthis is no setting\nImageDepth=8\n")
            << QStringList{"1", "1", "1200", "8", "300"} << true;
        QTest::newRow("cut short in the section name") << QByteArray("[Sta") << kDefaults << true;
        QTest::newRow("unclosed section name")
            << QByteArray("[Startup\nScanRes=1200\n") << QStringList{"1", "1", "1200", "24", "300"}
            << true;
        QTest::newRow("not UTF-8")
            << QByteArray("[Startup]\nScanRes=12") + '\xff' + "00\n"
            << QStringList{"1", "1", QString("12") + QChar(0xfffd) + "00", "24", "300"} << true;
        const QString utf16Text = "[Startup]\nScanRes=1200\n";
        QTest::newRow("saved as UTF-16")
            << (QByteArray("\xff\xfe") +
                QByteArray(reinterpret_cast<const char*>(utf16Text.utf16()), utf16Text.size() * 2))
            << kDefaults << true;
        QByteArray noise(4096, '\0');
        QRandomGenerator random(20240611);
        for (char& byte : noise) {
            byte = static_cast<char>(random.bounded(256));
        }
        QTest::newRow("binary garbage") << noise << kDefaults << true;
    }

    void storedFileIsReadAsFarAsItParses() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        QFETCH(bool, damaged);
        QVERIFY(config_->writeStore(content));

        QCOMPARE(ReadAll(), expected);

        // The first write keeps every key that parsed, and sets a file that
        // did not parse aside unchanged before replacing it.
        const auto before = quorbit::IniSnapshot::Parse(content);
        QVERIFY(before);
        QVERIFY(StartupSettings::Write("PrintRes", "72"));
        QCOMPARE(QFileInfo::exists(config_->badPath()), damaged);
        if (damaged) {
            QCOMPARE(ScratchConfig::readFile(config_->badPath()), content);
        }
        const auto after =
            quorbit::IniSnapshot::Parse(ScratchConfig::readFile(config_->storePath()));
        QVERIFY(after);
        QVERIFY(!after->damaged);
        if (!damaged) {
            // A damaged file's keys may not even be valid names; it is kept whole in the copy.
            QVariantMap kept = before->values;
            kept.insert("Startup/PrintRes", "72");
            QCOMPARE(Comparable(after->values), Comparable(kept));
        }
        expected.last() = "72";
        QCOMPARE(ReadAll(), expected);

        // Once rewritten the file parses, so later writes leave the copy alone.
        QFile::remove(config_->badPath());
        QVERIFY(StartupSettings::Write("ScanRes", "300"));
        QVERIFY(!QFileInfo::exists(config_->badPath()));
    }

    void storeThatIsNoFileIsNeverReplaced_data() {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("folder") << false;
        QTest::newRow("named pipe, which a read would wait on") << true;
    }

    void storeThatIsNoFileIsNeverReplaced() {
        QFETCH(bool, pipe);
        const QByteArray path = QFile::encodeName(config_->storePath());
        QVERIFY(QDir().mkpath(config_->storeDir()));
        QCOMPARE(pipe ? mkfifo(path.constData(), 0600) : mkdir(path.constData(), 0700), 0);

        QCOMPARE(ReadAll(), kDefaults);
        QVERIFY(!StartupSettings::Write("ScanRes", "1200"));
        struct stat status {};
        QCOMPARE(lstat(path.constData(), &status), 0);
        QVERIFY(pipe ? S_ISFIFO(status.st_mode) : S_ISDIR(status.st_mode));
    }

    void storeBehindASymlinkStaysALink() {
        const QString kept = config_->root() + "/dotfiles/quorbit.conf";
        QVERIFY(ScratchConfig::writeFile(kept, "[Startup]\nScanRes=1200\n"));
        QVERIFY(QDir().mkpath(config_->storeDir()));
        QVERIFY(QFile::link(kept, config_->storePath()));

        QVERIFY(StartupSettings::Write("PrintRes", "150"));
        QVERIFY(QFileInfo(config_->storePath()).isSymLink());
        QCOMPARE(ScratchConfig::readFile(kept), "[Startup]\nPrintRes=150\nScanRes=1200\n");
        QCOMPARE(ReadAll(), (QStringList{"1", "1", "1200", "24", "150"}));
    }

    void specialTextsRoundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("equals sign") << "a=b==c";
        QTest::newRow("semicolon") << "; not a comment";
        QTest::newRow("hash") << "# not a comment";
        QTest::newRow("quotes") << "\"quoted\" and 'single'";
        QTest::newRow("backslashes") << "C:\\scans\\ \\n \\x41 \\";
        QTest::newRow("line breaks") << "one\ntwo\r\nthree\rfour";
        QTest::newRow("tabs and controls") << QString("\ttab\x01\x1f\x7f");
        QTest::newRow("non-ASCII") << QString::fromUtf8("Größe ≥ 10 € 日本 😀");
        QTest::newRow("spaces at both ends") << "  padded  ";
        QTest::newRow("commas") << "600, 1200,";
        QTest::newRow("section header") << "[Startup]";
        QTest::newRow("looks like a typed value") << "@Variant(\\0\\0\\0\\x7f)";
        QTest::newRow("at sign") << "@";
        QTest::newRow("empty") << "";
        QTest::newRow("long") << QString(10000, 'x');
    }

    void specialTextsRoundTrip() {
        QFETCH(QString, text);
        QVERIFY(StartupSettings::Write("PrintRes", "150"));
        QVERIFY(StartupSettings::Write("ScanRes", text));
        QVERIFY(StartupSettings::Write("ImageDepth", "8"));
        QCOMPARE(StartupSettings::Read("ScanRes", "600"), text);
        QCOMPARE(StartupSettings::Read("PrintRes", "300"), "150");
        QCOMPARE(StartupSettings::Read("ImageDepth", "24"), "8");
    }

    void lockLeftByAKilledProcessIsBroken_data() {
        QTest::addColumn<QByteArray>("lockContent");
        QTest::addColumn<int>("ageSeconds");
        QTest::newRow("garbage, just written") << QByteArray("\x01garbage\xff\n") << 0;
        QTest::newRow("empty, just written") << QByteArray() << 0;
        QTest::newRow("garbage, an hour old") << QByteArray("not a lock\n") << 3600;
        QTest::newRow("names a dead process")
            << QString("2147483647\nquorbit\n%1\n").arg(QSysInfo::machineHostName()).toUtf8() << 0;
    }

    void lockLeftByAKilledProcessIsBroken() {
        QFETCH(QByteArray, lockContent);
        QFETCH(int, ageSeconds);
        QVERIFY(config_->writeStore("[Startup]\nScanRes=300\n"));
        const QString lockPath = config_->storePath() + ".lock";
        QVERIFY(ScratchConfig::writeFile(lockPath, lockContent));
        if (ageSeconds > 0) {
            QFile lock(lockPath);
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
        }

        QCOMPARE(ReadAll(), (QStringList{"1", "1", "300", "24", "300"}));
        QVERIFY(Close());
        QCOMPARE(ReadAll(), kClosedChoices);
    }

    void lockOfARunningWriterIsRespected() {
        QVERIFY(config_->writeStore("[Startup]\nScanRes=300\n"));
        const QByteArray before = ScratchConfig::readFile(config_->storePath());
        QLockFile running(config_->storePath() + ".lock");
        QVERIFY(running.tryLock(0));

        QVERIFY(!Close());
        QCOMPARE(ScratchConfig::readFile(config_->storePath()), before);

        running.unlock();
        QVERIFY(Close());
        QCOMPARE(ReadAll(), kClosedChoices);
    }

  private:
    std::unique_ptr<ScratchConfig> config_;
};

QTEST_GUILESS_MAIN(StartupSettingsTest)
#include "StartupSettingsTest.moc"
