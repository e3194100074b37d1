// How long a lock file delays the store: a close after a killed process left
// its lock behind (broken once it is half a second old), and a write that
// finds the lock of a running writer (gives up after a second). Both should
// stay well under 1.5 s, so a close never hangs for the user.

#include "settings/StartupSettings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QList<quorbit::KeyText> kClose = {{"Units", "False"},
                                        {"ScanRes", "1200"},
                                        {"PrintRes", "150"},
                                        {"ImageDepth", "8"},
                                        {"PaperSize", "False"}};

// A throw-away configuration folder with a store in it.
struct Scratch {
    QTemporaryDir dir;
    QString store = dir.path() + "/Quorbit/Quorbit.conf";

    Scratch() {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        QDir().mkpath(dir.path() + "/Quorbit");
        QFile file(store);
        file.open(QIODevice::WriteOnly);
        file.write("[Startup]\nScanRes=300\n");
    }
};

// The lock a killed writer leaves: its content names no live process.
void CloseAfterKilledWriter(benchmark::State& state) {
    Scratch scratch;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        QFile lock(scratch.store + ".lock");
        lock.open(QIODevice::WriteOnly | QIODevice::Truncate);
        lock.write(state.range(0) == 0 ? "\x01garbage\xff\n" : "not a lock\n");
        lock.flush(); // the write would otherwise land after the time below
        if (state.range(0) != 0) {
            lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                             QFileDevice::FileModificationTime);
        }
        lock.close();
        state.ResumeTiming();

        const quorbit::StoredTexts stored = quorbit::StartupSettings::ReadAll();
        benchmark::DoNotOptimize(stored.Read("ScanRes", "600"));
        if (!quorbit::StartupSettings::WriteAll(kClose)) {
            state.SkipWithError("the close was refused");
        }
    }
}
BENCHMARK(CloseAfterKilledWriter)
    ->ArgName("hour_old")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void CloseAgainstRunningWriter(benchmark::State& state) {
    Scratch scratch;
    QLockFile running(scratch.store + ".lock");
    running.tryLock(0);
    for ([[maybe_unused]] auto _ : state) {
        if (quorbit::StartupSettings::WriteAll(kClose)) {
            state.SkipWithError("the lock of a running writer was broken");
        }
    }
}
BENCHMARK(CloseAgainstRunningWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
