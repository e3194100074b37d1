// One instance per user: the lock decides, the running instance answers a
// later start's request to come to the front, and the real program started
// ten times at once ends with exactly one running.

#include "tests/ui/GuiTestMain.h"

#include "settings/StartupSettings.h"
#include "ui/platform/SingleInstance.h"
#include "ui/platform/UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>

using namespace quorbit;

class SingleInstanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;

  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void lockDecides() {
        auto first = std::make_unique<SingleInstance>(folder_->path());
        SingleInstance second(folder_->path());
        QVERIFY(first->IsPrimary());
        QVERIFY(!second.IsPrimary());
        first.reset(); // the lock goes with its holder, as when a process dies
        SingleInstance third(folder_->path());
        QVERIFY(third.IsPrimary());
    }

    void leftoverSocketIsReplaced_data() {
        QTest::addColumn<bool>("realSocket");
        QTest::newRow("plain file") << false;
        QTest::newRow("socket of a run that crashed") << true;
    }

    void leftoverSocketIsReplaced() {
        QFETCH(bool, realSocket);
        const QByteArray path = QFile::encodeName(QDir(folder_->path()).filePath("quorbit.socket"));
        if (realSocket) {
            // Bound and then abandoned: the file stays, nobody listens.
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
            UniqueFd crashed(::socket(AF_UNIX, SOCK_STREAM, 0));
            QCOMPARE(
                ::bind(crashed.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)),
                0);
        } else {
            QFile stale(QString::fromLocal8Bit(path));
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFileInfo::exists(QString::fromLocal8Bit(path)));
        SingleInstance first(folder_->path());
        QVERIFY(first.IsPrimary());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        bool answered = false;
        std::thread later(
            [&] { answered = SingleInstance(folder_->path()).AskRunningInstanceToRaise("t"); });
        QTRY_COMPARE(raised.count(), 1);
        later.join();
        QVERIFY(answered);
    }

    void raiseRequestCarriesToken_data() {
        QTest::addColumn<QByteArray>("token");
        QTest::newRow("Wayland activation token") << QByteArray("kwin-4711_TIME12");
        QTest::newRow("none") << QByteArray();
        QTest::newRow("line break dropped") << QByteArray("a\nb");
    }

    void raiseRequestCarriesToken() {
        QFETCH(QByteArray, token);
        SingleInstance first(folder_->path());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        bool answered = false;
        // The second start blocks while it waits, as a separate process would.
        std::thread second([&] {
            SingleInstance start(folder_->path());
            answered = !start.IsPrimary() && start.AskRunningInstanceToRaise(token);
        });
        QTRY_COMPARE(raised.count(), 1);
        second.join();
        QVERIFY(answered);
        QCOMPARE(raised.first().first().toByteArray(), QByteArray(token).replace('\n', ""));
    }

    // A peer that connects and says nothing, or sends junk without an end of
    // line, must not keep the running instance from answering a real start.
    void silentPeerDoesNotBlockTheNextStart() {
        SingleInstance first(folder_->path());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        const QByteArray path = QFile::encodeName(QDir(folder_->path()).filePath("quorbit.socket"));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        UniqueFd silent(::socket(AF_UNIX, SOCK_STREAM, 0));
        UniqueFd junk(::socket(AF_UNIX, SOCK_STREAM, 0));
        for (const UniqueFd* peer : {&silent, &junk}) {
            QCOMPARE(::connect(peer->Get(), reinterpret_cast<const sockaddr*>(&address),
                               sizeof(address)),
                     0);
        }
        QCOMPARE(::send(junk.Get(), "raise but no end of line", 24, 0), 24);
        QTest::qWait(50); // both are accepted and read before the real start

        bool answered = false;
        std::thread second([&] {
            SingleInstance start(folder_->path());
            answered = start.AskRunningInstanceToRaise("token");
        });
        QTRY_COMPARE(raised.count(), 1);
        second.join();
        QVERIFY(answered);
        QCOMPARE(raised.first().first().toByteArray(), QByteArray("token"));
    }

    // The program itself, ten starts at the same moment: one window stays,
    // the other nine end at once and write nothing; the one closes on SIGTERM
    // and stores its choices.
    void tenStartsLeaveOne() {
        QTemporaryDir config;
        QDir(folder_->path()).mkpath("runtime");
        QFile::setPermissions(folder_->filePath("runtime"), QFileDevice::ReadOwner |
                                                                QFileDevice::WriteOwner |
                                                                QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", config.path());
        environment.insert("XDG_RUNTIME_DIR", folder_->filePath("runtime"));

        std::vector<std::unique_ptr<QProcess>> starts;
        for (int i = 0; i < 10; ++i) {
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(environment);
            process->setProgram(QStringLiteral(QUORBIT_BINARY));
            starts.push_back(std::move(process));
        }
        for (const auto& process : starts) {
            process->start();
        }
        const auto running = [&] {
            return std::count_if(starts.begin(), starts.end(), [](const auto& process) {
                return process->state() != QProcess::NotRunning;
            });
        };
        QTRY_COMPARE_WITH_TIMEOUT(running(), 1, 20000);
        QTest::qWait(500);
        QCOMPARE(running(), 1);
        for (const auto& process : starts) {
            if (process->state() == QProcess::NotRunning) {
                QCOMPARE(process->exitStatus(), QProcess::NormalExit);
                QCOMPARE(process->exitCode(), 0);
            }
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        QCOMPARE(StartupSettings::ReadAll().Read("Units", "absent"), QStringLiteral("absent"));

        const auto one = std::find_if(starts.begin(), starts.end(), [](const auto& process) {
            return process->state() != QProcess::NotRunning;
        });
        ::kill(pid_t((*one)->processId()), SIGTERM);
        QVERIFY((*one)->waitForFinished(10000));
        QCOMPARE((*one)->exitStatus(), QProcess::NormalExit);
        QCOMPARE(StartupSettings::ReadAll().Read("Units", "absent"), QStringLiteral("True"));
        QCOMPARE(StartupSettings::ReadAll().Read("ScanRes", "absent"), QStringLiteral("600"));
    }
};

QUORBIT_GUI_TEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
