// The store's behaviour seen through its calls: defaults, round trips into a
// later run, a close's one write against five single ones, damaged files,
// texts that INI files treat specially, and lock files left by killed
// processes. (How long a stale or held lock delays a close is measured in
// bench/SettingsLockBench.cpp.)

#include "settings/StartupSettings.h"
#include "settings/IniSnapshot.h"

#include "calc/Catalog.h"

#include "tests/settings/ProbeProcess.h"
#include "tests/settings/StoreTestCase.h"

#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QtTest>

#include <sys/stat.h>

using quorbit::StartupSettings;

namespace {

QStringList Texts(std::string_view quorbit::KeyDefault::*field) {
    QStringList texts;
    for (const quorbit::KeyDefault& read : quorbit::kStartupReads) {
        const std::string_view text = read.*field;
        texts << QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    return texts;
}

// The start-up reads in the main window's order, with their defaults.
const QStringList kReadKeys = Texts(&quorbit::KeyDefault::key);
const QStringList kDefaults = Texts(&quorbit::KeyDefault::defaultText);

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

class StartupSettingsTest : public StoreTestCase {
    Q_OBJECT

  private slots:
    void emptyStoreGivesDefaultsAndStaysEmpty() {
        QCOMPARE(ReadAll(), kDefaults);
        QVERIFY2(!QFileInfo::exists(config_->StoreDir()), "a read created the store");
    }

    void closedChoicesComeBackInALaterRun() {
        QVERIFY(Close());

        const QStringList readArgs = QStringList{"read"} + kReadKeys;
        const ProbeProcess laterRun = ProbeProcess::Run(readArgs);
        QVERIFY2(laterRun.Succeeded(), laterRun.errors.constData());
        QCOMPARE(laterRun.OutputLines(), kClosedChoices);

        // The same file as a plain QSettings for "Quorbit"/"Quorbit" in user scope.
        const ProbeProcess native = ProbeProcess::Run(QStringList{"native"} + kReadKeys);
        QVERIFY2(native.Succeeded(), native.errors.constData());
        QCOMPARE(native.OutputLines(), kClosedChoices);
        QVERIFY(ScratchConfig::ReadFile(config_->StorePath()).startsWith("[Startup]\n"));
    }

    // Qt keeps parsed settings files by name and trusts its copy while size
    // and modification time match, which a rewrite within one clock tick
    // can keep: every read and write must look at the file afresh.
    void fileReplacedBehindTheStoreIsSeenAtOnce() {
        const auto store = [this](const char* scanRes) {
            return config_->WriteStore(QByteArray("[Startup]\nScanRes=") + scanRes + "\n");
        };
        for (int i = 0; i < 50; ++i) {
            QVERIFY(store("1200"));
            QCOMPARE(ReadKey("ScanRes", "600"), "1200");
            QVERIFY(store("2400"));
            QCOMPARE(ReadKey("ScanRes", "600"), "2400");
            QVERIFY(store("4800"));
            QVERIFY(WriteKey("PrintRes", "150"));
            QCOMPARE(ReadKey("ScanRes", "600"), "4800");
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
            QDir(config_->StoreDir()).removeRecursively();
            if (!before.isEmpty()) {
                QVERIFY(config_->WriteStore(before));
            }
            if (oneWrite) {
                QVERIFY(Close());
            } else {
                for (const quorbit::KeyText& choice : kCloseWrites) {
                    QVERIFY(WriteKey(choice.key, choice.text));
                }
            }
        };
        closeWith(false);
        const QByteArray fiveWrites = ScratchConfig::ReadFile(config_->StorePath());
        const QByteArray fiveWritesBad = ScratchConfig::ReadFile(config_->BadPath());
        closeWith(true);
        QCOMPARE(ScratchConfig::ReadFile(config_->StorePath()), fiveWrites);
        QCOMPARE(ScratchConfig::ReadFile(config_->BadPath()), fiveWritesBad);
        QCOMPARE(ReadAll(), kClosedChoices);
        // The start-up read agrees with single reads of each key.
        for (qsizetype i = 0; i < kReadKeys.size(); ++i) {
            QCOMPARE(ReadKey(kReadKeys[i], kDefaults[i]), ReadAll()[i]);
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
        QVERIFY(config_->WriteStore(content));

        QCOMPARE(ReadAll(), expected);

        // The first write keeps every key that parsed, and sets a file that
        // did not parse aside unchanged before replacing it.
        const auto before = quorbit::IniSnapshot::Parse(content);
        QVERIFY(before);
        QVERIFY(WriteKey("PrintRes", "72"));
        QCOMPARE(QFileInfo::exists(config_->BadPath()), damaged);
        if (damaged) {
            QCOMPARE(ScratchConfig::ReadFile(config_->BadPath()), content);
        }
        const auto after =
            quorbit::IniSnapshot::Parse(ScratchConfig::ReadFile(config_->StorePath()));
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
        QFile::remove(config_->BadPath());
        QVERIFY(WriteKey("ScanRes", "300"));
        QVERIFY(!QFileInfo::exists(config_->BadPath()));
    }

    void storeThatIsNoFileIsNeverReplaced_data() {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("folder") << false;
        QTest::newRow("named pipe, which a read would wait on") << true;
    }

    void storeThatIsNoFileIsNeverReplaced() {
        QFETCH(bool, pipe);
        const QByteArray path = QFile::encodeName(config_->StorePath());
        QVERIFY(QDir().mkpath(config_->StoreDir()));
        QCOMPARE(pipe ? mkfifo(path.constData(), 0600) : mkdir(path.constData(), 0700), 0);

        QCOMPARE(ReadAll(), kDefaults);
        QVERIFY(!WriteKey("ScanRes", "1200"));
        struct stat status {};
        QCOMPARE(lstat(path.constData(), &status), 0);
        QVERIFY(pipe ? S_ISFIFO(status.st_mode) : S_ISDIR(status.st_mode));
    }

    void storeBehindASymlinkStaysALink() {
        const QString kept = config_->Root() + "/dotfiles/quorbit.conf";
        QVERIFY(ScratchConfig::WriteFile(kept, "[Startup]\nScanRes=1200\n"));
        QVERIFY(QDir().mkpath(config_->StoreDir()));
        QVERIFY(QFile::link(kept, config_->StorePath()));

        QVERIFY(WriteKey("PrintRes", "150"));
        QVERIFY(QFileInfo(config_->StorePath()).isSymLink());
        QCOMPARE(ScratchConfig::ReadFile(kept), "[Startup]\nPrintRes=150\nScanRes=1200\n");
        QCOMPARE(ReadAll(), (QStringList{"1", "1", "1200", "24", "150"}));
    }

    // QSettings makes its files readable by all (the umask's mode): a store
    // keeps the mode its user gave it, and a new one is its user's alone.
    void storeKeepsItsPermissions_data() {
        QTest::addColumn<int>("before"); // -1: no store yet
        QTest::addColumn<int>("after");
        QTest::newRow("new store") << -1 << 0600;
        QTest::newRow("private store") << 0600 << 0600;
        QTest::newRow("shared with the group") << 0640 << 0640;
        QTest::newRow("readable by all") << 0644 << 0644;
    }

    void storeKeepsItsPermissions() {
        QFETCH(int, before);
        QFETCH(int, after);
        const QByteArray path = QFile::encodeName(config_->StorePath());
        if (before >= 0) {
            QVERIFY(config_->WriteStore("[Startup]\nScanRes=300\n"));
            QCOMPARE(chmod(path.constData(), mode_t(before)), 0);
        }
        QVERIFY(Close());
        struct stat status {};
        QCOMPARE(stat(path.constData(), &status), 0);
        QCOMPARE(int(status.st_mode & 0777), after);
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
        QVERIFY(WriteKey("PrintRes", "150"));
        QVERIFY(WriteKey("ScanRes", text));
        QVERIFY(WriteKey("ImageDepth", "8"));
        QCOMPARE(ReadKey("ScanRes", "600"), text);
        QCOMPARE(ReadKey("PrintRes", "300"), "150");
        QCOMPARE(ReadKey("ImageDepth", "24"), "8");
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
        QVERIFY(config_->WriteStore("[Startup]\nScanRes=300\n"));
        const QString lockPath = config_->StorePath() + ".lock";
        QVERIFY(ScratchConfig::WriteFile(lockPath, lockContent));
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
        QVERIFY(config_->WriteStore("[Startup]\nScanRes=300\n"));
        const QByteArray before = ScratchConfig::ReadFile(config_->StorePath());
        QLockFile running(config_->StorePath() + ".lock");
        QVERIFY(running.tryLock(0));

        QVERIFY(!Close());
        QCOMPARE(ScratchConfig::ReadFile(config_->StorePath()), before);

        running.unlock();
        QVERIFY(Close());
        QCOMPARE(ReadAll(), kClosedChoices);
    }

  private:
};

QTEST_GUILESS_MAIN(StartupSettingsTest)
#include "StartupSettingsTest.moc"
