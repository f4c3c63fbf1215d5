#pragma once

#include <QObject>

class AppModel;
class MainMenu;
class QKeyEvent;
class QWidget;

/// Sees every key press of the app before its widgets do and answers the calendar window's plain keys while
/// that window is free (in front, no sheet, no text being typed, no date prompt); other keys travel on.
class MainKeyFilter : public QObject {
    Q_OBJECT
public:
    MainKeyFilter(AppModel& model, const MainMenu& menu, QWidget& window);

    /// Handles `event` when it belongs to the calendar window and the window is free.
    bool handle(const QKeyEvent& event, const QWidget* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppModel& m_model;
    const MainMenu& m_menu;
    QWidget& m_window;
};
