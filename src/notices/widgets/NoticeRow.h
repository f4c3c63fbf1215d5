#pragma once

#include "notices/ChangeNotice.h"

#include <QWidget>
#include <functional>

class QLabel;

/// One notice in the list: the kind's tile, the title (two lines at most), the sentence, the date line and a
/// chevron. A click runs `go`.
class NoticeRow : public QWidget {
    Q_OBJECT
public:
    NoticeRow(const ChangeNotice& notice, std::function<void()> go, QWidget* parent = nullptr);

    const ChangeNotice& notice() const { return m_notice; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ChangeNotice m_notice;
    std::function<void()> m_go;
    bool m_hover = false;
};
