#pragma once

#include "core/ViewMode.h"

#include <QWidget>

class AppModel;
class ModeSwitch;
class PaneDialogs;
class QLabel;
class QVBoxLayout;
class SegmentButton;
class TimeGridView;
class TodayButton;

/// The main calendar pane, the middle column of the main window: the header (period navigation with the
/// today button, notice badge slot, view-mode switch, search slot), the title row (period title and the
/// current time), and the content of the current view mode. Day and week share one time grid, so its view
/// state survives a switch between them; every other change of mode replaces the content with a cross-fade.
class CalendarView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarView(AppModel& model, QWidget* parent = nullptr);

    /// The content of the current mode; its object name is its identity ("timegrid" for day and week, else
    /// the mode's raw value).
    QWidget* content() const { return m_content; }
    /// The time grid while day or week is shown, else null.
    TimeGridView* timeGrid() const;
    /// The identity of a mode's content: day and week share "timegrid".
    static QString contentIdentity(ViewMode mode);

    ModeSwitch* modeSwitch() const { return m_modes; }
    SegmentButton* modeButton(ViewMode mode) const;
    SegmentButton* previousButton() const { return m_prev; }
    SegmentButton* nextButton() const { return m_next; }
    TodayButton* todayButton() const { return m_today; }
    QWidget* titleRow() const { return m_titleRow; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* nowLabel() const { return m_now; }
    /// Puts the quick-input status line at the end of the title row, in the room kept for it.
    void setStatusLine(QWidget* line);
    /// The now label's text and help: "H:mm", and "いま" with the day label and the time.
    QString nowText() const;
    QString nowHelp() const;
    /// The confirmation dialogs the pane presents.
    PaneDialogs* dialogs() const { return m_dialogs; }
    /// Whether the search results panel shows: the search text has more than blanks (ideographic spaces
    /// included), by the same trim the month grid uses.
    static bool showsSearchPanel(const QString& searchText);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildTitleRow();
    /// The view of a mode, made anew.
    QWidget* makeContent(ViewMode mode);
    void showMode();
    void restyle();
    void refreshTitle();

    AppModel& m_model;
    ModeSwitch* m_modes = nullptr;
    SegmentButton* m_prev = nullptr;
    SegmentButton* m_next = nullptr;
    TodayButton* m_today = nullptr;
    QWidget* m_titleRow = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_now = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_content = nullptr;
    PaneDialogs* m_dialogs = nullptr;
};
