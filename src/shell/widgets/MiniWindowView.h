#pragma once

#include "shell/widgets/SidebarBackground.h"

#include <functional>

class AgendaListView;
class AppModel;
class MiniMonthView;
class MiniStatus;
class QAbstractButton;
class QuickInputField;
class TasksModel;

/// The content of the mini window, one narrow column: the one-line input, a strip for what the line will add
/// (which may reach down over the mini month rather than push it), the mini month, the agenda of the coming days,
/// and a bar with a button that brings the calendar window forward and one that opens the settings.
class MiniWindowView : public SidebarBackground {
    Q_OBJECT
public:
    MiniWindowView(AppModel& model,
                   TasksModel* tasks,
                   std::function<void()> openMain,
                   std::function<void()> openSettings,
                   QWidget* parent = nullptr);

    QuickInputField* input() const { return m_input; }
    MiniStatus* status() const { return m_status; }
    /// The strip the status lies over, InputStatusLine::height() high.
    QWidget* strip() const { return m_strip; }
    MiniMonthView* miniMonth() const { return m_mini; }
    AgendaListView* agenda() const { return m_agenda; }
    QAbstractButton* openMainButton() const { return m_openMain; }
    QAbstractButton* settingsButton() const { return m_settings; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* bottomBar();
    void placeStatus();

    AppModel& m_model;
    std::function<void()> m_openMainAction;
    std::function<void()> m_openSettingsAction;
    QuickInputField* m_input = nullptr;
    QWidget* m_strip = nullptr;
    MiniStatus* m_status = nullptr;
    MiniMonthView* m_mini = nullptr;
    AgendaListView* m_agenda = nullptr;
    QAbstractButton* m_openMain = nullptr;
    QAbstractButton* m_settings = nullptr;
};
