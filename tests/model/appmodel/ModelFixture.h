#pragma once

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "settings/SetsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

/// Counts the emissions of one signal of the model while it lives.
class SignalCount {
public:
    template <typename Signal>
    SignalCount(AppModel* model, Signal signal)
        : m_connection(QObject::connect(model, signal, model, [this] { ++m_count; }))
    {
    }
    ~SignalCount() { QObject::disconnect(m_connection); }
    SignalCount(const SignalCount&) = delete;
    SignalCount& operator=(const SignalCount&) = delete;
    int count() const { return m_count; }

private:
    int m_count = 0;
    QMetaObject::Connection m_connection;
};

/// A model over the demo data with its own settings file and an in-memory preferences store, so no test sees
/// another's state or the user's.
class ModelFixture : public ::testing::Test {
public:
    QString setsPath() const { return m_dir.filePath(QStringLiteral("calendar-sets.json")); }

    /// A model whose clock says `now` (the demo's fixed day unless given).
    std::unique_ptr<AppModel>
    makeModel(std::optional<Instant> now = std::nullopt, bool persist = false, bool seedSets = true)
    {
        const Instant t = now.value_or(DemoSource::now());
        return std::make_unique<AppModel>(
            m_demo, setsPath(), [t] { return t; }, persist, seedSets, &m_prefs);
    }

    /// A started model: access granted, calendars listed, the visible range loaded.
    std::unique_ptr<AppModel> startedModel()
    {
        auto model = makeModel();
        model->start(false);
        return model;
    }

    /// Writes the file as another program would: over whatever is there.
    void writeSettings(const AppSettings& settings) { writeRaw(SetsFile::encode(settings)); }
    void writeRaw(const QByteArray& bytes)
    {
        QFile f(setsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    AppSettings readSettings() const
    {
        const SetsFile::LoadResult r = SetsFile::load(setsPath());
        EXPECT_TRUE(std::holds_alternative<AppSettings>(r));
        return std::holds_alternative<AppSettings>(r) ? std::get<AppSettings>(r) : AppSettings();
    }
    static CalInfo cal(const AppModel& model, const QString& id)
    {
        for (const CalInfo& c : model.calendars()) {
            if (c.id == id)
                return c;
        }
        ADD_FAILURE() << "no calendar " << id.toStdString();
        return {};
    }

    QTemporaryDir m_dir;
    std::shared_ptr<DemoSource> m_demo = std::make_shared<DemoSource>();
    JsonPrefsStore m_prefs{QString()};
};
