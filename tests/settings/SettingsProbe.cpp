// A separate process that uses the settings store as a run of the program
// would, so tests can limit it, inject faults into it, kill it, run it as
// another user, or read what an earlier run left.
//
//   quorbit_settings_probe [--ignore-sigxfsz] write KEY=TEXT...
//       stores the texts in one write, as a close does; exit 0 when the
//       write reported success, 1 if not
//   quorbit_settings_probe read KEY...
//       prints each key's text, "<default>" for the default, one a line
//   quorbit_settings_probe native KEY...
//       the same through a plain QSettings for organisation and application
//       "Quorbit", "<absent>" for a missing key

#include "settings/StartupSettings.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>
#include <QTextStream>

#include <csignal>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == "--ignore-sigxfsz") {
        // A file-size limit then makes writes fail instead of killing the process.
        std::signal(SIGXFSZ, SIG_IGN);
        args.removeFirst();
    }
    if (args.isEmpty()) {
        return 2;
    }
    const QString command = args.takeFirst();
    QTextStream out(stdout);

    if (command == "write") {
        QList<quorbit::KeyText> texts;
        for (const QString& arg : args) {
            const qsizetype split = arg.indexOf('=');
            texts.append({arg.left(split), arg.mid(split + 1)});
        }
        return quorbit::StartupSettings::WriteAll(texts) ? 0 : 1;
    }
    if (command == "read") {
        const quorbit::StoredTexts stored = quorbit::StartupSettings::ReadAll();
        for (const QString& key : args) {
            out << stored.Read(key, "<default>") << '\n';
        }
        return 0;
    }
    if (command == "native") {
        QSettings native(QSettings::NativeFormat, QSettings::UserScope, "Quorbit", "Quorbit");
        native.setFallbacksEnabled(false);
        for (const QString& key : args) {
            out << native.value("Startup/" + key, "<absent>").toString() << '\n';
        }
        return 0;
    }
    return 2;
}
