/*
 * Shows the accounts in one list and each account's calendars in a list of their own, and turns
 * dragged rows into order changes in the model. A drop makes the list's item model emit rowsMoved,
 * whose row numbers go through moveAccounts() or moveCalendars() to the model. The model's change
 * signals then ask m_later for a rebuild(), which fills all lists again from the stored order, so
 * the lists hold no order of their own that has to be saved.
 */
#include "shell/widgets/CalendarOrderSheet.h"

#include "core/L.h"
#include "core/NameStyle.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/MaterialSymbols.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "shell/widgets/ShellParts.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The drag handle, with a dot of the calendar's colour when one is given.
QIcon rowIcon(const std::optional<QColor>& dot)
{
    // Handle 16, gap 8 and dot 9 make 33 points, the icon width that reorderList() sets; a change
    // here needs the same change there.
    const int w = dot ? 16 + 8 + 9 : 16;
    // Two pixels per point: with a dot the pixmap is 66 by 32 pixels, while the drawing below
    // works in 33 by 16 points.
    QPixmap pixmap(w * 2, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Theme::current().tertiary);
    MIcon::draw(p, QRectF(0, 0, 16, 16), QStringLiteral("drag_indicator"), 16, MaterialSymbols::font(16, false));
    if (dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(*dot);
        // The dot starts after the handle and the gap (16 + 8 = 24) and is centred in the height:
        // (16 - 9) / 2 = 3.5.
        p.drawEllipse(QRectF(24, 3.5, 9, 9));
    }
    return QIcon(pixmap);
}

QListWidget* reorderList(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    // InternalMove takes drops only from the same list, so a calendar cannot be dragged into
    // another account.
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDefaultDropAction(Qt::MoveAction);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFont(UIType::body());
    list->setIconSize(QSize(33, 16));
    return list;
}

// The rows of a list are fixed in height, so the list needs no scrolling of its own.
void fitHeight(QListWidget* list)
{
    // The first row stands for all of them, as each has one line in the same font and icon size.
    // Five rows of 24 with a frame of 1 give 5 * 24 + 2 + 4 = 126; an empty list keeps just the
    // frame and the 4 spare points.
    const int row = list->count() > 0 ? list->sizeHintForRow(0) : 0;
    list->setFixedHeight(row * list->count() + 2 * list->frameWidth() + 4);
}

} // namespace

CalendarOrderSheet::CalendarOrderSheet(AppModel& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("calendarOrder"));
    setWindowTitle(L(QStringLiteral("カレンダーの並べ替え")));
    setMinimumSize(640, 560);
    resize(680, 760);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    auto* title = new QLabel(L(QStringLiteral("カレンダーの並べ替え")), this);
    title->setFont(UIType::heading());
    column->addWidget(title);
    column->addSpacing(4);
    column->addWidget(ShellParts::noteLabel(
        L(QStringLiteral("行をドラッグして並べ替えます。ここで決めた順が、左の列・設定・予定の画面の"
                         "メニューのすべてに反映されます。")),
        this));
    column->addSpacing(12);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(ShellParts::noteLabel(L(QStringLiteral("アカウントの順番")), this));
    m_accounts = reorderList(this);
    m_accounts->setObjectName(QStringLiteral("accountOrder"));
    left->addWidget(m_accounts);
    left->addStretch(1);
    auto* leftBox = new QWidget(this);
    leftBox->setFixedWidth(220);
    left->setContentsMargins(0, 0, 0, 0);
    leftBox->setLayout(left);
    columns->addWidget(leftBox, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(ShellParts::noteLabel(L(QStringLiteral("カレンダーの順番（アカウントの中で）")), this));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* sections = new QWidget(scroll);
    m_sections = new QVBoxLayout(sections);
    m_sections->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(sections);
    right->addWidget(scroll, 1);
    columns->addLayout(right, 1);
    column->addLayout(columns, 1);

    column->addSpacing(12);
    column->addLayout(ShellParts::doneRow(this));

    const auto later = [this] { m_later.request(); };
    // A drop reorders the list itself; the model's answer then rebuilds it from the stored order.
    connect(m_accounts->model(),
            &QAbstractItemModel::rowsMoved,
            this,
            [this](const QModelIndex&, int start, int end, const QModelIndex&, int row) {
                // `start` to `end` is inclusive, and `row` counts in the order before the move,
                // which is the numbering moveAccounts() expects. Dragging the first of three
                // accounts to the end gives offsets {0} and row 3, not 2.
                QSet<int> offsets;
                for (int i = start; i <= end; ++i)
                    offsets.insert(i);
                moveAccounts(offsets, row);
            });
    connect(&m_model, &AppModel::calendarsChanged, this, later);
    connect(&m_model, &AppModel::settingsChanged, this, later);
    // The rows' handles are drawn into their icons.
    connect(&ThemeSignal::instance(), &ThemeSignal::schemeChanged, this, later);
    rebuild();
}

CalendarOrderSheet* CalendarOrderSheet::open(AppModel& model, QWidget* window)
{
    auto* sheet = new CalendarOrderSheet(model, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    return sheet;
}

// Only the model is told; the list on screen is left as it is until the model's signal brings a
// rebuild.
void CalendarOrderSheet::moveAccounts(const QSet<int>& offsets, int destination)
{
    m_model.moveSources(offsets, destination);
}

void CalendarOrderSheet::moveCalendars(const QString& account, const QSet<int>& offsets, int destination)
{
    m_model.moveCalendars(account, offsets, destination);
}

void CalendarOrderSheet::rebuild()
{
    const QList<AppModel::CalendarGroup> groups = m_model.groupedCalendars(m_model.calendars());
    // Clearing and refilling are not row moves, so they do not set off the rowsMoved handler and
    // cannot store an order by themselves.
    m_accounts->clear();
    for (const AppModel::CalendarGroup& g : groups)
        new QListWidgetItem(rowIcon(std::nullopt), g.account, m_accounts);
    fitHeight(m_accounts);

    // takeAt() hands over the layout item, so it is deleted here. The widget is a separate object:
    // it is hidden at once because deleteLater() waits for the event loop, and until then the old
    // lists would show among the new ones. The stretch at the end has no widget.
    while (QLayoutItem* item = m_sections->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The old lists are about to be deleted, so their pointers must not stay in here.
    m_calendarLists.clear();
    for (const AppModel::CalendarGroup& g : groups) {
        // Created without a parent; addWidget() gives the label, and the list below, to the widget
        // that holds the sections.
        auto* heading = new QLabel(g.account);
        heading->setFont(UIType::bodyBold());
        m_sections->addWidget(heading);
        QListWidget* list = reorderList(nullptr);
        list->setObjectName(QStringLiteral("calendarOrder:") + g.account);
        for (const CalInfo& c : g.calendars) {
            const QColor dot = QColor::fromRgbF(
                static_cast<float>(c.color.r), static_cast<float>(c.color.g), static_cast<float>(c.color.b));
            new QListWidgetItem(rowIcon(dot), nameStyle(c.ref.title), list);
        }
        fitHeight(list);
        // `g` refers into the local `groups`, which is gone by the time a row is dropped, so the
        // handler captures a copy of the name.
        const QString account = g.account;
        connect(list->model(),
                &QAbstractItemModel::rowsMoved,
                this,
                [this, account](const QModelIndex&, int start, int end, const QModelIndex&, int row) {
                    QSet<int> offsets;
                    for (int i = start; i <= end; ++i)
                        offsets.insert(i);
                    moveCalendars(account, offsets, row);
                });
        m_sections->addWidget(list);
        m_calendarLists.append(list);
    }
    // The loop above removed the previous stretch too. It keeps the sections at the top when they
    // are shorter than the scroll area.
    m_sections->addStretch(1);
}
