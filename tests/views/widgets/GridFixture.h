#pragma once

#include "events/DemoSource.h"
#include "model/AppModel.h"
#include "settings/JsonPrefsStore.h"
#include "support/ZoneGuard.h"

#include <QApplication>
#include <QFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

/// The demo data with room for a test's own events added to what the store lists.
class GridSource : public DemoSource {
public:
    QList<EventInfo> extra;

    QList<EventInfo> events(Instant from, Instant to, const QSet<QString>& calendarIDs) override
    {
        QList<EventInfo> out = DemoSource::events(from, to, calendarIDs);
        for (const EventInfo& e : extra) {
            if (e.start < to && e.end > from)
                out.append(e);
        }
        return out;
    }
};

/// A started model over the demo week of 29 September 2026 (13:40 on the demo clock) in Tokyo, with its own
/// settings file and in-memory preferences, and the fixed font of the widget tests.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK JP")));
        m_model = std::make_unique<AppModel>(
            m_source,
            m_dir.filePath(QStringLiteral("calendar-sets.json")),
            [this] { return m_now; },
            false,
            false,
            &m_prefs);
        m_model->start(false);
    }

    AppModel& model() { return *m_model; }
    Instant at(int day, int hour, int minute = 0) const { return m_model->calendar().date(2026, 9, day, hour, minute); }
    const EventInfo& event(const QString& title) const
    {
        for (const EventInfo& e : m_model->events()) {
            if (e.title == title)
                return e;
        }
        static EventInfo none;
        ADD_FAILURE() << "no event " << title.toStdString();
        return none;
    }
    EventInfo allDay(const QString& id, const QString& title, int day) const
    {
        EventInfo e;
        e.eventID = id;
        e.title = title;
        e.calendarID = QStringLiteral("c1");
        e.isAllDay = true;
        e.start = at(day, 0);
        e.end = at(day + 1, 0);
        return e;
    }

    ZoneGuard m_zone{"Asia/Tokyo"};
    /// What the model's clock says; tests move it.
    Instant m_now = DemoSource::now();
    QTemporaryDir m_dir;
    std::shared_ptr<GridSource> m_source = std::make_shared<GridSource>();
    JsonPrefsStore m_prefs{QString()};
    std::unique_ptr<AppModel> m_model;
};
