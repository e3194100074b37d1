#pragma once
// Runs the settings probe (SettingsProbe.cpp) as a child process, optionally
// under a wrapper command such as prlimit, strace or setpriv.

#include <QProcess>
#include <QStringList>

struct ProbeProcess {
    bool started = false;
    bool crashed = false; // ended by a signal (killed, file-size limit)
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;

    bool Succeeded() const { return started && !crashed && exitCode == 0; }
    QStringList OutputLines() const {
        return QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
    }

    static ProbeProcess Run(const QStringList& args, const QStringList& wrapper = {}) {
        QStringList command = wrapper;
        command << QStringLiteral(QUORBIT_SETTINGS_PROBE) << args;
        QProcess process;
        process.start(command.takeFirst(), command);
        ProbeProcess result;
        result.started = process.waitForStarted(10000);
        if (!result.started || !process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
            result.started = false;
            return result;
        }
        result.crashed = process.exitStatus() == QProcess::CrashExit;
        result.exitCode = process.exitCode();
        result.output = process.readAllStandardOutput();
        result.errors = process.readAllStandardError();
        return result;
    }
};
