#pragma once

#include <QWidget>
#include <functional>

/// The centre of the main window while calendar access is not granted: a lock, a title, a message and the
/// buttons that ask for access or try again.
class AccessDeniedView : public QWidget {
    Q_OBJECT
public:
    /// `asked`: access was asked for and refused. `request` asks for access; `openSettings` opens the
    /// desktop's settings for calendars (none where the desktop has none); `retry` re-reads the state.
    AccessDeniedView(bool asked,
                     std::function<void()> request,
                     std::function<void()> openSettings,
                     std::function<void()> retry,
                     QWidget* parent = nullptr);

    static QString title(bool asked);
    static QString message(bool asked);
};
