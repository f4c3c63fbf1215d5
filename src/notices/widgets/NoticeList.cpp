/*
 * Builds the content of the notice pop-up: a fixed header and footer around a scroll area with one
 * row per notice. The constructor lays out the frame once and ends with rebuild(), the one place
 * here that reads the watcher's notices, so a later change shows after the next rebuild(). Clicks
 * go the other way: a row or the button calls the watcher, and a row also hands its day to the
 * callback given at construction.
 */
#include "notices/widgets/NoticeList.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "notices/ChangeWatcher.h"
#include "notices/widgets/NoticeRow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

NoticeList::NoticeList(ChangeWatcher& watcher, std::function<void(Instant)> open, QWidget* parent)
    : QWidget(parent), m_watcher(watcher), m_open(std::move(open))
{
    setObjectName(QStringLiteral("noticeList"));
    setFixedWidth(kWidth);
    const Theme& theme = Theme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QLabel(L(QStringLiteral("通知")), this);
    header->setFont(UIType::heading());
    header->setAlignment(Qt::AlignCenter);
    header->setContentsMargins(0, 10, 0, 10);
    column->addWidget(header);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(theme.separator.name(QColor::HexArgb)));
    column->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("noticeScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows' widget takes the viewport's width, so long texts wrap instead of running past the
    // right edge.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_rows = new QWidget(scroll);
    m_rows->setAutoFillBackground(false);
    m_rowLayout = new QVBoxLayout(m_rows);
    m_rowLayout->setContentsMargins(0, 6, 0, 6);
    m_rowLayout->setSpacing(0);
    scroll->setWidget(m_rows);
    m_scroll = scroll;
    column->addWidget(scroll);

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 12, 16, 12);
    auto* note = new QLabel(L(QStringLiteral("変更した人は表示できません")), this);
    note->setFont(UIType::note());
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, theme.secondary);
    note->setPalette(palette);
    footer->addWidget(note);
    footer->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("noticesOK"));
    m_ok->setMinimumWidth(88 + 16);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    // The button just tells the watcher; the rows stay as they are until the next rebuild().
    connect(m_ok, &QPushButton::clicked, this, [this] { m_watcher.dismissAll(); });
    footer->addWidget(m_ok);
    column->addLayout(footer);
    rebuild();
}

void NoticeList::rebuild()
{
    // takeAt() gives up the layout item but leaves its widget alive, so both are deleted. The
    // stretch at the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_rowLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const ChangeNotice& notice : m_watcher.notices()) {
        // Copied for the click handler, which runs long after the loop's reference to the notice
        // is gone.
        const Instant start = notice.start;
        auto* row = new NoticeRow(
            notice,
            [this, start] {
                // The list closes before the day opens. With an empty callback the click still
                // closes it.
                m_watcher.setOpen(false);
                if (m_open)
                    m_open(start);
            },
            m_rows);
        m_rowLayout->addWidget(row);
        // Rows made while the list is shown would otherwise stay hidden.
        row->show();
    }
    m_rowLayout->addStretch(1);
    // As tall as the rows, up to the cap; beyond it the list scrolls.
    // Wrapped texts are measured at the list's width, not at their own guess of a width.
    const int height =
        m_rowLayout->hasHeightForWidth() ? m_rowLayout->totalHeightForWidth(kWidth) : m_rowLayout->sizeHint().height();
    // Rows that need 250 get an area 250 high; rows that need 900 get 380 and scroll.
    m_scroll->setFixedHeight(std::min(height, kMaxListHeight));
}
