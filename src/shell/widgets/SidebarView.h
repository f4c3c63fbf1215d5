#pragma once

#include "shell/widgets/SetPicker.h"
#include "shell/widgets/SidebarBackground.h"

#include <functional>

class AgendaListView;
class AppModel;
class MiniMonthView;
class QAbstractButton;
class QLabel;

/// The left column of the main window: the mini month, the agenda of coming days, a notice while the set file
/// has a problem, and a bottom bar with the set picker and the settings button.
class SidebarView : public SidebarBackground {
    Q_OBJECT
public:
    explicit SidebarView(AppModel& model, QWidget* parent = nullptr);

    MiniMonthView* miniMonth() const { return m_mini; }
    AgendaListView* agenda() const { return m_agenda; }
    SetPicker* setPicker() const { return m_picker; }
    /// The set file's problem text, shown while there is one.
    QLabel* problemLabel() const { return m_problemText; }
    /// Present only while the settings window can be opened.
    QAbstractButton* settingsButton() const { return m_settings; }

    /// What opens the settings window at its general tab and at its sets tab (the app's settings window unless
    /// a host sets others); without them the button and the picker's editing items are left out.
    void setSettingsOpeners(std::function<void()> general, SetPicker::OpenSets sets);
    /// Shows the visible-calendars sheet (the picker's "表示するカレンダー…").
    void showCalendars();

private:
    void showProblem();

    AppModel& m_model;
    MiniMonthView* m_mini = nullptr;
    AgendaListView* m_agenda = nullptr;
    SetPicker* m_picker = nullptr;
    QWidget* m_problem = nullptr;
    QLabel* m_problemText = nullptr;
    QAbstractButton* m_settings = nullptr;
    std::function<void()> m_openGeneral;
};
