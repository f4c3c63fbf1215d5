#pragma once

#include "editor/EditorState.h"

#include <QList>
#include <QWidget>
#include <functional>

class AppModel;
class CalendarMenu;
class DayButton;
class NotesLinks;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QToolButton;
class QVBoxLayout;

/// The upper part of the event editor: title and place, the labelled rows, the URL and the notes. Plain fields
/// are written straight into the draft; timing goes through the editor state's rules. Every edit ends in
/// `edited()`.
///
/// The repeat and alert popovers and the hosted-calendar section plug in from outside: `repeatEndRow()` and
/// `hostedSection()` are empty and hidden until filled, and the two "カスタム…" entries appear only once a popover
/// is set with setRepeatPopover() / setAlertPopover().
class EditorForm : public QWidget {
    Q_OBJECT
public:
    /// Which widget opens a popover (for its arrow), and the form that asks.
    using Popover = std::function<void(QWidget* anchor)>;

    EditorForm(AppModel& model, EditorState& state, QWidget* parent = nullptr);

    bool readOnly() const { return m_readOnly; }
    bool recurring() const { return m_state.event() && m_state.event()->isRecurring; }
    /// Shows the draft as it now is, after an edit the form did not make itself (a popover, automation).
    void sync();

    /// A labelled row: the label (shown verbatim) right-aligned in the label column, then the content. The column
    /// is 84 points wide, or as wide as its widest label, so no label is cut off.
    QWidget* row(const QString& label, QWidget* content);

    // The places of the pieces that plug in.
    /// The row "繰り返し終了" (its content area is `repeatEndSlot()`); hidden until the repeat rows show it.
    QWidget* repeatEndRow() const { return m_repeatEndRow; }
    QWidget* repeatEndSlot() const { return m_repeatEndSlot; }
    /// The repeat menu's row content, the anchor of the repeat popover.
    QWidget* repeatAnchor() const { return m_repeatBox; }
    /// The alert menu, the anchor of the alert popover.
    QComboBox* alertMenu() const { return m_alert; }
    /// The column where the hosted-calendar section goes; empty and hidden in this edition.
    QVBoxLayout* hostedSection() const { return m_hosted; }
    /// Called after "カスタム…" of the repeat menu or "変更…" (the state has run openRepeat()).
    void setRepeatPopover(Popover open);
    /// Called after "カスタム…" of the alert menu (the state's editAlarm is set).
    void setAlertPopover(Popover open);

    // The widgets, for the sheet and the tests.
    QLineEdit* titleField() const { return m_title; }
    QLineEdit* locationField() const { return m_location; }
    QCheckBox* allDayBox() const { return m_allDay; }
    DayButton* startDay() const { return m_startDay; }
    DayButton* endDay() const { return m_endDay; }
    QTimeEdit* startTime() const { return m_startTime; }
    QTimeEdit* endTime() const { return m_endTime; }
    QComboBox* repeatMenu() const { return m_repeat; }
    CalendarMenu* calendarMenu() const { return m_calendar; }
    QComboBox* busyMenu() const { return m_busy; }
    QLineEdit* urlField() const { return m_url; }
    QToolButton* urlOpen() const { return m_urlOpen; }
    QPlainTextEdit* notesField() const { return m_notes; }
    NotesLinks* notesLinks() const { return m_links; }
    QLabel* readOnlyNotice() const { return m_readOnlyNotice; }
    QWidget* recurringBadge() const { return m_badge; }
    QLabel* calendarNote() const { return m_calendarNote; }
    QLabel* targetProblem() const { return m_targetProblem; }

Q_SIGNALS:
    /// The draft changed through the form.
    void edited();

private:
    QWidget* buildHeader();
    QWidget* buildRows();
    QWidget* buildTiming(bool start);
    QWidget* buildRepeat();
    QWidget* buildCalendar();
    QWidget* buildLinks();
    void fillRepeatMenu();
    void fillAlertMenu();
    void repeatPicked(int index);
    void alertPicked(int index);
    void timePicked(bool start);
    void apply(const std::function<void()>& edit);
    void alignLabels();

    AppModel& m_model;
    EditorState& m_state;
    bool m_readOnly = false;
    bool m_syncing = false;
    Popover m_repeatPopover;
    Popover m_alertPopover;
    QList<QLabel*> m_labels;

    QLineEdit* m_title = nullptr;
    QLineEdit* m_location = nullptr;
    QWidget* m_badge = nullptr;
    QLabel* m_readOnlyNotice = nullptr;
    QCheckBox* m_allDay = nullptr;
    DayButton* m_startDay = nullptr;
    DayButton* m_endDay = nullptr;
    QTimeEdit* m_startTime = nullptr;
    QTimeEdit* m_endTime = nullptr;
    QWidget* m_repeatBox = nullptr;
    QComboBox* m_repeat = nullptr;
    QToolButton* m_repeatChange = nullptr;
    QWidget* m_repeatEndRow = nullptr;
    QWidget* m_repeatEndSlot = nullptr;
    CalendarMenu* m_calendar = nullptr;
    QLabel* m_calendarNote = nullptr;
    QLabel* m_targetProblem = nullptr;
    QComboBox* m_alert = nullptr;
    QComboBox* m_busy = nullptr;
    QVBoxLayout* m_hosted = nullptr;
    QWidget* m_hostedBox = nullptr;
    QLineEdit* m_url = nullptr;
    QToolButton* m_urlOpen = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    NotesLinks* m_links = nullptr;
};
