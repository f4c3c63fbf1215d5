#pragma once

#include "core/Instant.h"

#include <QWidget>
#include <functional>

class ChangeWatcher;
class QPushButton;
class QVBoxLayout;

/// The notice popover's content: the header, the rows in a scroll area at most 380 high, the footer note and
/// "OK", which clears every notice. A row closes the list and opens the day of its notice.
class NoticeList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 440;
    static constexpr int kMaxListHeight = 380;

    NoticeList(ChangeWatcher& watcher, std::function<void(Instant)> open, QWidget* parent = nullptr);

    QPushButton* okButton() const { return m_ok; }
    /// Makes the rows anew from the watcher's notices.
    void rebuild();

private:
    ChangeWatcher& m_watcher;
    std::function<void(Instant)> m_open;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    QWidget* m_scroll = nullptr;
    QPushButton* m_ok = nullptr;
};
