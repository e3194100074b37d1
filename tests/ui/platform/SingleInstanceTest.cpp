// One instance per user: the lock decides, the running instance answers a
// later start's request to come to the front and nothing else, and the real
// program started ten times at once ends with exactly one running. A running
// instance that does not answer (stopped, out of file descriptors, its socket
// gone) makes a later start say so and fail within the deadline, and answers
// again once it can.

#include "tests/SanitizedBuild.h"
#include "tests/ui/GuiTestMain.h"

#include "settings/StartupSettings.h"
#include "ui/platform/SingleInstance.h"
#include "ui/platform/UniqueFd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>

using namespace quorbit;

namespace {

const QByteArray kNoAnswerMessage = "quorbit: Quorbit is already running but does not answer\n";

// What a peer got from the running instance: the bytes of its answer, and
// whether the running instance closed the connection.
struct Outcome {
    QByteArray answer;
    bool closed = false;
};

// How a start of the real program ended.
struct Ended {
    bool finished = false;
    int status = -1;
    QByteArray err;
    qint64 ms = 0;
};

// What is wrong with how a later start ended, or nothing: answered, it ends
// at once with status 0 and says nothing; unanswered, it ends within the
// deadline with status 1 and one line saying why.
QString Problems(const Ended& ended, bool answered) {
    if (!ended.finished) {
        return QStringLiteral("still waiting after %1 ms").arg(ended.ms);
    }
    QString problems;
    const int status = answered ? 0 : 1;
    const QByteArray err = answered ? QByteArray() : kNoAnswerMessage;
    if (ended.status != status) {
        problems += QStringLiteral("status %1, expected %2; ").arg(ended.status).arg(status);
    }
    if (ended.err != err) {
        problems += QStringLiteral("stderr \"%1\"; ").arg(QString::fromLocal8Bit(ended.err));
    }
    // Starting the program itself takes a moment on a busy machine.
    if (ended.ms > SingleInstance::kAnswerDeadlineMs + 3000) {
        problems += QStringLiteral("took %1 ms; ").arg(ended.ms);
    }
    return problems;
}

sockaddr_un SocketAddress(const QString& folder) {
    const QByteArray path = QFile::encodeName(QDir(folder).filePath("quorbit.socket"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

// A peer connected to the socket in folder; invalid when connect() fails.
UniqueFd Connect(const QString& folder, int flags = 0) {
    const sockaddr_un address = SocketAddress(folder);
    UniqueFd peer(::socket(AF_UNIX, SOCK_STREAM | flags, 0));
    if (::connect(peer.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        peer.Reset();
    }
    return peer;
}

// Reads what the running instance sends to peer until it closes the
// connection, for at most ms, while this thread runs its event loop.
Outcome Await(int peer, int ms) {
    Outcome outcome;
    const QDeadlineTimer deadline(ms);
    while (!outcome.closed && !deadline.hasExpired()) {
        QTest::qWait(10);
        char buffer[64];
        ssize_t got = 0;
        while ((got = ::recv(peer, buffer, sizeof(buffer), MSG_DONTWAIT)) > 0) {
            outcome.answer.append(buffer, got);
        }
        outcome.closed = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }
    return outcome;
}

// CPU time the process has used so far.
qint64 CpuTimeMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    // User and system time, fields 14 and 15 of the line: the 12th and 13th
    // after the parenthesised name (which may hold blanks).
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        return -1;
    }
    const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong();
    return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

// The number that the process's next new file descriptor would get.
rlim_t LowestFreeDescriptor(qint64 pid) {
    const QStringList names =
        QDir(QStringLiteral("/proc/%1/fd").arg(pid))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    std::vector<rlim_t> open;
    for (const QString& name : names) {
        open.push_back(name.toULongLong());
    }
    rlim_t free = 0;
    while (std::find(open.begin(), open.end(), free) != open.end()) {
        ++free;
    }
    return free;
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;

    // A later start, asking from its own thread as a separate process would,
    // while this thread runs the running instance's event loop.
    bool LaterStartIsAnswered(const QByteArray& token) const {
        std::atomic<bool> done = false;
        bool answered = false;
        std::thread later([&] {
            answered = SingleInstance(folder_->path()).AskRunningInstanceToRaise(token);
            done = true;
        });
        const QDeadlineTimer limit(SingleInstance::kAnswerDeadlineMs + 2000);
        while (!done && !limit.hasExpired()) {
            QTest::qWait(10);
        }
        later.join(); // bounded by the asking start's own deadline
        return answered;
    }

    // A peer sends bytes to a running instance, which within ms closes the
    // connection, either answering and raising once with the request's token,
    // or without either. A real start afterwards is answered and raises once.
    void PeerIsAnswered(const QByteArray& sent, bool answered, int ms) const {
        SingleInstance first(folder_->path());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        const UniqueFd peer = Connect(folder_->path());
        QVERIFY(peer.IsValid());
        QCOMPARE(::send(peer.Get(), sent.constData(), std::size_t(sent.size()), 0),
                 ssize_t(sent.size()));
        const Outcome outcome = Await(peer.Get(), ms);
        QVERIFY(outcome.closed);
        QCOMPARE(outcome.answer, answered ? QByteArray("ok\n") : QByteArray());
        QCOMPARE(raised.count(), answered ? 1 : 0);
        if (answered) {
            QCOMPARE(raised.takeFirst().first().toByteArray(), sent.sliced(6).chopped(1));
        }

        QVERIFY(LaterStartIsAnswered("token"));
        QCOMPARE(raised.count(), 1);
        QCOMPARE(raised.first().first().toByteArray(), QByteArray("token"));
    }

    // The real program, offscreen, with its settings and runtime folders in
    // this test's folder.
    QString Runtime() const { return folder_->filePath("runtime"); }
    QString Config() const { return folder_->filePath("config"); }

    std::unique_ptr<QProcess> Program() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", Config());
        environment.insert("XDG_RUNTIME_DIR", Runtime());
        environment.remove("XDG_ACTIVATION_TOKEN");
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setProgram(QStringLiteral(QUORBIT_BINARY));
        return process;
    }

    // The real program, started and answering requests on its socket; null
    // when it does not get there within 20 s.
    std::unique_ptr<QProcess> StartRunning() const {
        std::unique_ptr<QProcess> running = Program();
        running->start();
        const QDeadlineTimer limit(20000);
        // The socket file appears once the program holds the lock.
        while (!limit.hasExpired() && running->state() != QProcess::NotRunning) {
            if (QFileInfo::exists(QDir(Runtime()).filePath("quorbit.socket")) &&
                SingleInstance(Runtime()).AskRunningInstanceToRaise({})) {
                return running;
            }
            QThread::msleep(50);
        }
        return nullptr;
    }

    // Another start of the real program, ended by force if it is still
    // waiting well after the deadline.
    Ended LaterStart() const {
        std::unique_ptr<QProcess> start = Program();
        QElapsedTimer clock;
        clock.start();
        start->start();
        Ended ended;
        ended.finished = start->waitForFinished(SingleInstance::kAnswerDeadlineMs + 10000);
        ended.ms = clock.elapsed();
        if (!ended.finished) {
            start->kill();
            start->waitForFinished(5000);
            return ended;
        }
        ended.status = start->exitStatus() == QProcess::NormalExit ? start->exitCode() : -1;
        ended.err = start->readAllStandardError();
        return ended;
    }

    static void Stop(QProcess& running) {
        ::kill(pid_t(running.processId()), SIGCONT);
        running.terminate();
        running.waitForFinished(10000);
    }

  public:
    enum Fault { Stopped, StoppedWithFullBacklog, SocketMoved };
    Q_ENUM(Fault)

  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        QVERIFY(QDir(folder_->path()).mkpath("runtime"));
        QVERIFY(QDir(folder_->path()).mkpath("config"));
        QFile::setPermissions(Runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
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
            const sockaddr_un address = SocketAddress(folder_->path());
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
        QVERIFY(LaterStartIsAnswered("t"));
        QCOMPARE(raised.count(), 1);
    }

    void raiseRequestCarriesToken_data() {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QByteArray>("received");
        QTest::newRow("Wayland activation token")
            << QByteArray("kwin-4711_TIME12") << QByteArray("kwin-4711_TIME12");
        QTest::newRow("none") << QByteArray() << QByteArray();
        // Not a token the request can carry: the window comes forward without it.
        QTest::newRow("line break: left out") << QByteArray("a\nb") << QByteArray();
        QTest::newRow("blank: left out") << QByteArray("a b") << QByteArray();
        QTest::newRow("too long for a request: left out")
            << QByteArray(SingleInstance::kMaxRequestBytes, 'a') << QByteArray();
    }

    void raiseRequestCarriesToken() {
        QFETCH(QByteArray, token);
        QFETCH(QByteArray, received);
        SingleInstance first(folder_->path());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        QVERIFY(!SingleInstance(folder_->path()).IsPrimary());
        QVERIFY(LaterStartIsAnswered(token));
        QCOMPARE(raised.count(), 1);
        QCOMPARE(raised.first().first().toByteArray(), received);
    }

    // Only the request a start of ours sends is answered and raises the
    // window; anything else is closed at once, unanswered, and the next real
    // start is answered as usual.
    void foreignRequestIsRefused_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("upper case") << QByteArray("RAISE x\n");
        QTest::newRow("no blank after raise") << QByteArray("raisefoo\n");
        QTest::newRow("no token part") << QByteArray("raise\n");
        QTest::newRow("two words") << QByteArray("raise a b\n");
        QTest::newRow("control character") << QByteArray("raise tok\r\n");
        QTest::newRow("two lines") << QByteArray("raise a\nraise b\n");
        QTest::newRow("other command") << QByteArray("quit\n");
        QTest::newRow("empty line") << QByteArray("\n");
    }

    void foreignRequestIsRefused() {
        QFETCH(QByteArray, request);
        PeerIsAnswered(request, false, SingleInstance::kRequestDeadlineMs / 2);
    }

    // The request size limit, at the limit and one byte either side: within
    // it, a line is answered and raises once; beyond it, with or without a
    // line break, the connection is closed at once, unanswered.
    void requestSizeLimit_data() {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<bool>("answered");
        constexpr qsizetype limit = SingleInstance::kMaxRequestBytes;
        const auto line = [](qsizetype size) {
            return "raise " + QByteArray(size - 7, 'T') + '\n'; // "raise ", token, line break
        };
        QTest::newRow("line one byte under") << line(limit - 1) << true;
        QTest::newRow("line at the limit") << line(limit) << true;
        QTest::newRow("line one byte over") << line(limit + 1) << false;
        QTest::newRow("one byte over, no line break") << line(limit + 2).chopped(1) << false;
    }

    void requestSizeLimit() {
        QFETCH(QByteArray, request);
        QFETCH(bool, answered);
        // Closed well before a peer that is merely slow would be.
        PeerIsAnswered(request, answered, SingleInstance::kRequestDeadlineMs / 2);
    }

    // A peer that connects and does not finish its line is closed after the
    // request deadline, unanswered, raising nothing.
    void idlePeerIsDropped_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("part of a line") << QByteArray("raise tok");
    }

    void idlePeerIsDropped() {
        QFETCH(QByteArray, sent);
        PeerIsAnswered(sent, false, SingleInstance::kRequestDeadlineMs + 2000);
    }

    // A peer that connects and says nothing, or sends junk without an end of
    // line, must not keep the running instance from answering a real start.
    void silentPeerDoesNotBlockTheNextStart() {
        SingleInstance first(folder_->path());
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        const UniqueFd silent = Connect(folder_->path());
        const UniqueFd junk = Connect(folder_->path());
        QVERIFY(silent.IsValid() && junk.IsValid());
        QCOMPARE(::send(junk.Get(), "raise but no end of line", 24, 0), 24);
        QTest::qWait(50); // both are accepted and read before the real start

        QVERIFY(LaterStartIsAnswered("token"));
        QCOMPARE(raised.count(), 1);
        QCOMPARE(raised.first().first().toByteArray(), QByteArray("token"));
    }

    // The real program running but not answering: a later start ends within
    // the deadline, says so, fails and stores nothing; once the running one
    // can answer again, the next start is answered.
    void unansweredStartSaysSo_data() {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("running one stopped") << Stopped;
        // A stopped listener whose queue of waiting connections is full:
        // connect() itself waits.
        QTest::newRow("stopped, backlog full") << StoppedWithFullBacklog;
        QTest::newRow("socket file moved away") << SocketMoved;
    }

    void unansweredStartSaysSo() {
        QFETCH(Fault, fault);
        const std::unique_ptr<QProcess> running = StartRunning();
        QVERIFY(running);
        const pid_t pid = pid_t(running->processId());
        const QString socket = QDir(Runtime()).filePath("quorbit.socket");
        std::vector<UniqueFd> queued;
        if (fault == SocketMoved) {
            QVERIFY(QFile::rename(socket, socket + ".moved"));
        } else {
            QCOMPARE(::kill(pid, SIGSTOP), 0);
        }
        if (fault == StoppedWithFullBacklog) {
            for (int i = 0; i < 1000; ++i) {
                UniqueFd peer = Connect(Runtime(), SOCK_NONBLOCK);
                if (!peer.IsValid()) {
                    break; // EAGAIN: the queue is full
                }
                queued.push_back(std::move(peer));
            }
            QVERIFY(!queued.empty() && queued.size() < 1000);
        }

        const Ended unanswered = LaterStart();
        if (fault == SocketMoved) {
            QVERIFY(QFile::rename(socket + ".moved", socket));
        } else {
            QCOMPARE(::kill(pid, SIGCONT), 0);
        }
        queued.clear();
        const QString problems = Problems(unanswered, false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        QVERIFY(QDir(Config()).isEmpty());

        const QString later = Problems(LaterStart(), true);
        QVERIFY2(later.isEmpty(), qPrintable(later));
        Stop(*running);
    }

    // Out of file descriptors, the running instance cannot take a waiting
    // connection: it rests instead of spinning, a start meanwhile is told that
    // it does not answer, and once descriptors are free again it answers.
    void fullFileTableDoesNotSpin() {
        if (quorbit::test::kSanitizedBuild) {
            QSKIP("the sanitizer runtime needs file descriptors of its own");
        }
        const std::unique_ptr<QProcess> running = StartRunning();
        QVERIFY(running);
        const pid_t pid = pid_t(running->processId());
        rlimit limit{};
        QCOMPARE(::prlimit(pid, RLIMIT_NOFILE, nullptr, &limit), 0);
        // The lowest free descriptor as the limit: every new one fails with
        // EMFILE, while poll() still takes all that are open (a limit below
        // their number makes poll() itself fail). Read until it holds still:
        // the connection that found the program answering closes just after
        // its answer.
        rlim_t lowest = LowestFreeDescriptor(pid);
        for (rlim_t previous = 0; lowest != previous; lowest = LowestFreeDescriptor(pid)) {
            previous = lowest;
            QThread::msleep(100);
        }
        const rlimit full{lowest, limit.rlim_max};
        QVERIFY(full.rlim_cur > 2 && full.rlim_cur < limit.rlim_cur);
        QCOMPARE(::prlimit(pid, RLIMIT_NOFILE, &full, nullptr), 0);

        const UniqueFd waiting = Connect(Runtime());
        const qint64 before = CpuTimeMs(pid);
        QThread::msleep(2000);
        const qint64 spent = CpuTimeMs(pid) - before;
        const Ended unanswered = LaterStart();
        QCOMPARE(::prlimit(pid, RLIMIT_NOFILE, &limit, nullptr), 0);

        QVERIFY(waiting.IsValid());
        QVERIFY(before >= 0);
        // An idle program uses next to nothing; a spinning one most of a core.
        QVERIFY2(spent < 200, qPrintable(QStringLiteral("%1 ms of CPU in 2 s").arg(spent)));
        const QString problems = Problems(unanswered, false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        const QString later = Problems(LaterStart(), true);
        QVERIFY2(later.isEmpty(), qPrintable(later));
        Stop(*running);
    }

    // The program itself, ten starts at the same moment: one window stays,
    // the other nine are answered, end at once and write nothing; the one
    // closes on SIGTERM and stores its choices.
    void tenStartsLeaveOne() {
        std::vector<std::unique_ptr<QProcess>> starts;
        starts.reserve(10);
        for (int i = 0; i < 10; ++i) {
            starts.push_back(Program());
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
                QCOMPARE(process->readAllStandardError(), QByteArray());
            }
        }
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Config()));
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
