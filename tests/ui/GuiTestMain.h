#pragma once
// main() for the GUI tests: the settings store and the runtime folder point
// into a throw-away folder before the application object exists, so that no
// test ever reads or writes the user's own.

#include "resources/Artwork.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#define QUORBIT_GUI_TEST_MAIN(TestClass)                                                           \
    int main(int argc, char** argv) {                                                              \
        QTemporaryDir scratch;                                                                     \
        if (!scratch.isValid() || !QDir(scratch.path()).mkpath(QStringLiteral("config")) ||        \
            !QDir(scratch.path()).mkpath(QStringLiteral("runtime"))) {                             \
            return 1;                                                                              \
        }                                                                                          \
        QFile::setPermissions(scratch.filePath(QStringLiteral("runtime")),                         \
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |                   \
                                  QFileDevice::ExeOwner);                                          \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config")))); \
        qputenv("XDG_RUNTIME_DIR",                                                                 \
                QFile::encodeName(scratch.filePath(QStringLiteral("runtime"))));                   \
        QApplication app(argc, argv);                                                              \
        QApplication::setWindowIcon(quorbit::WindowIcon()); /* as main() does */                   \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
