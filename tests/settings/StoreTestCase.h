#pragma once
// The base of the settings tests: every test function runs against a fresh
// throw-away configuration folder (ScratchConfig), and single keys are read
// and written through the store's one read and one write.

#include "settings/StartupSettings.h"

#include "tests/settings/ScratchConfig.h"

#include <QObject>
#include <QTest>

#include <memory>

class StoreTestCase : public QObject {
    Q_OBJECT

  protected:
    // One key from a fresh read of the store, as a later start would read it.
    static QString ReadKey(const QString& key, const QString& defaultText) {
        return quorbit::StartupSettings::ReadAll().Read(key, defaultText);
    }
    // One key stored in a write of its own.
    static bool WriteKey(const QString& key, const QString& text) {
        return quorbit::StartupSettings::WriteAll({{key, text}});
    }

    std::unique_ptr<ScratchConfig> config_;

  private slots:
    void init() {
        config_ = std::make_unique<ScratchConfig>();
        QVERIFY(config_->IsValid());
    }
    void cleanup() { config_.reset(); }
};
