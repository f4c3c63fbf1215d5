#pragma once

#include "core/ViewMode.h"

#include <QHash>
#include <QWidget>

class AppModel;
class QLabel;
class QStackedLayout;
class SegmentButton;
class SegmentCapsule;
class TimeGridView;

/// The main calendar pane, the middle column of the main window: the header (period navigation, notice badge
/// slot, view-mode switch, search slot), the title row (period title and the current time), and the content of
/// the current view mode. Day and week share one time grid, so its view state survives a switch between them;
/// modes whose views are not part of the app yet show a centre note.
class CalendarView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarView(AppModel& model, QWidget* parent = nullptr);

    /// The content of the current mode: the time grid ("timegrid") or the note of another mode (its raw value).
    QWidget* content() const;
    /// The time grid while day or week is shown, else null.
    TimeGridView* timeGrid() const;
    SegmentButton* modeButton(ViewMode mode) const { return m_modeButtons.value(mode); }
    SegmentButton* previousButton() const { return m_prev; }
    SegmentButton* nextButton() const { return m_next; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* nowLabel() const { return m_now; }
    /// The now label's text and help: "H:mm", and "いま" with the day label and the time.
    QString nowText() const;
    QString nowHelp() const;

private:
    QWidget* buildHeader();
    QWidget* buildTitleRow();
    void showMode();
    void refreshTitle();

    AppModel& m_model;
    QHash<ViewMode, SegmentButton*> m_modeButtons;
    SegmentCapsule* m_modeCapsule = nullptr;
    SegmentButton* m_prev = nullptr;
    SegmentButton* m_next = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_now = nullptr;
    QStackedLayout* m_stack = nullptr;
    TimeGridView* m_grid = nullptr;
    QWidget* m_note = nullptr;
};
