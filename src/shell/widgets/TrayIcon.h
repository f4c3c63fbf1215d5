#pragma once

#include <QObject>
#include <QRect>
#include <optional>

class QSystemTrayIcon;

/// The date item in the desktop's tray: a small page with the day of the month; a click on it toggles the mini
/// window. Desktops without a tray have no item, and nothing else changes.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    /// Whether the desktop has a tray to put the item in.
    static bool available();
    /// Draws the day (1–31) into the item.
    void setDay(int day);
    int day() const { return m_day; }
    /// Where the item is on screen, when the tray says.
    std::optional<QRect> geometry() const;

Q_SIGNALS:
    void clicked();

private:
    QSystemTrayIcon* m_item = nullptr;
    int m_day = 0;
};
