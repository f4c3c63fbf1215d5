#pragma once

#include "core/AppCalendar.h"
#include "core/Instant.h"
#include "core/Period.h"
#include "core/ViewMode.h"
#include "model/ChangeBatch.h"

#include <QFlags>
#include <QObject>
#include <functional>
#include <optional>

/// Where the calendar pane looks: the view mode, the anchor day of the period, how far the month grid is
/// scrolled, the month of the mini month and the agenda's pin and anchor. Each operation changes what it must
/// and then sends one `changed` naming the fields that changed. Loading what the new place shows is the owner's
/// business.
class Navigation : public QObject {
    Q_OBJECT

public:
    enum class Field {
        ViewMode = 1 << 0,
        Anchor = 1 << 1,
        MonthScroll = 1 << 2,
        MiniMonth = 1 << 3,
        AgendaPin = 1 << 4,
        AgendaAnchor = 1 << 5,
    };
    Q_DECLARE_FLAGS(Fields, Field)

    /// The app's calendar at the moment of the call (its week start may change between calls).
    using CalendarOf = std::function<const AppCalendar&()>;

    explicit Navigation(CalendarOf calendar, QObject* parent = nullptr);

    ViewMode viewMode() const { return m_viewMode; }
    Instant anchor() const { return m_anchor; }
    int monthScroll() const { return m_monthScroll; }
    Instant miniMonth() const { return m_miniMonth; }
    std::optional<Instant> agendaPin() const { return m_agendaPin; }
    std::optional<Instant> agendaAnchor() const { return m_agendaAnchor; }

    void setViewMode(ViewMode mode);
    /// Moves the anchor: the mini month follows it, the grid scroll and the agenda pin reset, also when the
    /// anchor is unchanged.
    void setAnchor(Instant anchor);
    void setMonthScroll(int weeks);
    void setMiniMonth(Instant month);
    void setAgendaPin(std::optional<Instant> pin);
    void setAgendaAnchor(std::optional<Instant> day);

    /// The period worked out from the state and the calendar of the moment.
    Period period() const;
    /// Moves the anchor n periods of the view mode (n < 0 goes back), to the start of the day reached.
    void move(int n);
    /// Scrolls the month or quarter grid by whole weeks; the anchor follows the grid's middle. False (and
    /// nothing changed) outside those modes or for 0 weeks.
    bool scrollMonth(int weeks);
    void moveMini(int months);

Q_SIGNALS:
    void changed(Navigation::Fields fields);

private:
    using Batch = ChangeBatch<Fields>;
    auto operation()
    {
        return Batch::Scope(m_batch, [this](Fields fields) { Q_EMIT changed(fields); });
    }

    CalendarOf m_calendar;
    Batch m_batch;
    ViewMode m_viewMode = ViewMode::Week;
    Instant m_anchor;
    int m_monthScroll = 0;
    Instant m_miniMonth;
    std::optional<Instant> m_agendaPin;
    std::optional<Instant> m_agendaAnchor;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Navigation::Fields)
