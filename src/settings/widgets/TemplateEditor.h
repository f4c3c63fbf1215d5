#pragma once

#include "settings/EventTemplate.h"

#include <QList>
#include <QWidget>
#include <functional>

class AppModel;
class ChoiceMenu;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimeEdit;

/// The form that edits one template: title, place, all-day, start and length, calendar. Only "保存" changes
/// the model; closing in any other way drops the draft.
class TemplateEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;

    TemplateEditor(AppModel& model, const EventTemplate& tmpl, std::function<void()> close, QWidget* parent = nullptr);

    /// The length choices in minutes; a timed draft's unusual stored length is added in order.
    static QList<int> durations(const EventTemplate& draft);
    /// "%@分", "%@時間" or "%@時間%@分".
    static QString durationLabel(int minutes);
    /// What the all-day switch does to a draft.
    static void setAllDay(EventTemplate& draft, bool on);
    /// Whether "保存" can be pressed: a title that is not blank and a change.
    static bool canSave(const EventTemplate& draft, const EventTemplate& original);

    const EventTemplate& draft() const { return m_draft; }
    QLineEdit* titleField() const { return m_title; }
    QCheckBox* allDaySwitch() const { return m_allDay; }
    ChoiceMenu* durationMenu() const { return m_duration; }
    ChoiceMenu* calendarMenu() const { return m_calendar; }
    QPushButton* saveButton() const { return m_save; }

private:
    void refresh();
    void fillCalendars();

    AppModel& m_model;
    EventTemplate m_original;
    EventTemplate m_draft;
    std::function<void()> m_close;
    QLineEdit* m_title;
    QLineEdit* m_location;
    QCheckBox* m_allDay;
    QWidget* m_timeRow;
    QTimeEdit* m_start;
    ChoiceMenu* m_duration;
    ChoiceMenu* m_calendar;
    QPushButton* m_save;
    QList<std::optional<CalendarRef>> m_calendarRefs;
};
