#pragma once

#include "views/widgets/GridFixture.h"

#include "views/month/widgets/MonthView.h"
#include "views/month/widgets/MonthWeekRow.h"

#include <QWidget>
#include <memory>

/// A month view of the demo month (September 2026, weeks from Monday) in a window that plays the main window,
/// sized so that every week row is `rowH` high.
class MonthFixture : public GridFixture {
protected:
    MonthView& show(double rowH, ViewMode mode = ViewMode::Month)
    {
        model().setViewMode(mode);
        model().reloadEvents();
        m_window = std::make_unique<QWidget>();
        m_window->setObjectName(QStringLiteral("main"));
        m_view = new MonthView(model(), m_window.get());
        const int height = static_cast<int>(26 + rowH * model().gridWeeks());
        m_window->resize(700, height);
        m_view->setGeometry(0, 0, 700, height);
        m_window->show();
        QCoreApplication::processEvents();
        m_view->rebuildNow();
        return *m_view;
    }

    EventInfo timed(const QString& id, int day, int hour, int month = 9) const
    {
        EventInfo e;
        e.eventID = id;
        e.title = id;
        e.calendarID = QStringLiteral("c1");
        e.start = m_model->calendar().date(2026, month, day, hour);
        e.end = m_model->calendar().date(2026, month, day, hour + 1);
        return e;
    }

    EventInfo allDays(const QString& id, int day, int days) const
    {
        EventInfo e = allDay(id, id, day);
        e.end = m_model->calendar().add(CalUnit::Day, days, e.start);
        return e;
    }

    /// The row (index among the grid's rows, margins included) and column of a September day.
    std::pair<MonthWeekRow*, int> cellOf(int day, int month = 9) const
    {
        const Instant d = m_model->calendar().date(2026, month, day);
        for (MonthWeekRow* row : m_view->rows()) {
            const int col = static_cast<int>(row->content().days.indexOf(d));
            if (col >= 0)
                return {row, col};
        }
        return {nullptr, -1};
    }

    std::unique_ptr<QWidget> m_window;
    MonthView* m_view = nullptr;
};
