/*
 * Shows the model's search results in a panel that floats over the pane, outside its layout. The
 * model's search signals all lead to rebuild(), which decides whether the panel is up, makes the
 * rows anew, fits the height and then places the panel under the field. Rows hold a copy of their
 * event and act on the model directly, and the close button empties the search text, which hides
 * the panel through the same signals. An event filter on the pane keeps the position right when
 * the pane changes.
 */
#include "notices/widgets/SearchPanel.h"

#include "core/L.h"
#include "input/QuickInput.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "notices/EventSearch.h"

#include <QContextMenuEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace {

// The colour is passed as a pointer to a theme member, not as a value, so the callback reads it
// from whichever theme is current when it runs.
QLabel* line(const QString& text, const QFont& font, QColor Theme::*colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    // A colour in the label's own style sheet: the panel's style sheet would put back a palette set before it.
    ThemeSignal::follow(label, [label, colour] {
        label->setStyleSheet(QStringLiteral("color: %1;").arg((Theme::current().*colour).name(QColor::HexArgb)));
    });
    return label;
}

// One result: a dot in the event's colour, the title, the date line and an arrow. It keeps no
// selection of its own but asks the model at each paint, so the highlight depends on a repaint
// after the selection changes.
class ResultRow : public QWidget {
public:
    ResultRow(AppModel& model, const EventInfo& event, SearchPanel::MenuFactory menu, QWidget* parent)
        : QWidget(parent), m_model(model), m_event(event), m_menu(std::move(menu))
    {
        setObjectName(QStringLiteral("searchResult"));
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 5, 12, 5);
        row->setSpacing(8);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* top = new QHBoxLayout;
        top->setSpacing(8);
        auto* dot = new QWidget(this);
        dot->setFixedSize(8, 8);
        const Color c = model.color(event);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;")
                               .arg(QColor::fromRgbF(c.r, c.g, c.b, c.a).name(QColor::HexArgb)));
        top->addWidget(dot, 0, Qt::AlignVCenter);
        top->addWidget(line(event.title, UIType::body(), &Theme::primary, this), 1);
        column->addLayout(top);
        QString when = SearchPanel::whenText(event, model.clock()(), model.calendar());
        // The place follows the date on the same line, set off by a full-width space; an event
        // without a location gets neither.
        if (event.location)
            when += QChar(0x3000) + *event.location;
        QLabel* second = line(when, UIType::note(), &Theme::secondary, this);
        // The indent of 16 is the dot's 8 plus the gap of 8, so the date starts where the title
        // does.
        second->setContentsMargins(16, 0, 0, 0);
        column->addWidget(second);
        row->addLayout(column, 1);
        row->addWidget(line(QStringLiteral("›"), UIType::body(), &Theme::tertiary, this));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = Theme::current();
        QPainter p(this);
        // Selection goes before hover, so a selected row keeps its stronger tint under the mouse.
        if (m_model.isSelected(m_event))
            p.fillRect(rect(), Theme::withOpacity(theme.accent, 0.15));
        else if (underMouse())
            p.fillRect(rect(), Theme::withOpacity(theme.accent, 0.05));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Acts on the press, so the event is already shown by the time a double click arrives.
        if (event->button() == Qt::LeftButton)
            m_model.showSearchResult(m_event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // The event is shown before it is set for editing.
        m_model.showSearchResult(m_event);
        m_model.setEditingEvent(m_event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        // Both the factory and the menu it returns may be missing; then a secondary click does
        // nothing.
        if (!m_menu)
            return;
        QMenu* menu = m_menu(m_model, m_event, this);
        if (!menu)
            return;
        // popup() returns at once, so the menu has to outlive this function and deletes itself
        // when closed. The factory must therefore make it with new.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

private:
    AppModel& m_model;
    EventInfo m_event;
    SearchPanel::MenuFactory m_menu;
};

} // namespace

// The field must lie inside the pane, as place() maps its position into the pane's coordinates.
// The pane owns the panel.
SearchPanel::SearchPanel(AppModel& model, QWidget* field, QWidget& pane, MenuFactory menu)
    : QFrame(&pane), m_model(model), m_field(field), m_menu(std::move(menu))
{
    setObjectName(QStringLiteral("searchPanel"));
    setFixedWidth(kWidth);
    // The selector limits background and rounding to the panel itself; without it the rule would
    // also apply to the child widgets.
    ThemeSignal::follow(this, [this] {
        setStyleSheet(QStringLiteral("#searchPanel { background: %1; border-radius: 8px; }")
                          .arg(Theme::current().windowBackground.name(QColor::HexArgb)));
    });
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, 77));
    shadow->setBlurRadius(14);
    shadow->setOffset(0, 5);
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 8, 12, 8);
    m_count = line(QString(), UIType::note(), &Theme::secondary, this);
    m_count->setObjectName(QStringLiteral("searchCount"));
    header->addWidget(m_count);
    header->addStretch(1);
    auto* close = new QPushButton(L(QStringLiteral("閉じる")), this);
    close->setFlat(true);
    close->setFont(UIType::note());
    close->setCursor(Qt::PointingHandCursor);
    ThemeSignal::follow(close, [close] {
        close->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(Theme::current().accent.name()));
    });
    // Emptying the text and searching at once clears the results without waiting for the field's
    // pause.
    connect(close, &QPushButton::clicked, this, [this] {
        m_model.setSearchText(QString());
        m_model.runSearch();
    });
    header->addWidget(close);
    column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    ThemeSignal::follow(divider, [divider] {
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::current().separator.name(QColor::HexArgb)));
    });
    column->addWidget(divider);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget(m_scroll);
    m_rowLayout = new QVBoxLayout(m_rows);
    m_rowLayout->setContentsMargins(0, 4, 0, 4);
    m_rowLayout->setSpacing(0);
    m_scroll->setWidget(m_rows);
    column->addWidget(m_scroll);

    // The text is followed as well as the results because it alone decides whether the panel is
    // up. Until the field's pause ends, a rebuild shows whatever results the model holds at that
    // moment.
    connect(&m_model, &AppModel::searchResultsChanged, this, &SearchPanel::rebuild);
    connect(&m_model, &AppModel::searchTruncatedChanged, this, &SearchPanel::rebuild);
    connect(&m_model, &AppModel::searchTextChanged, this, &SearchPanel::rebuild);
    pane.installEventFilter(this);
    // Gives the panel its first state, which is hidden unless the model already has a search text.
    rebuild();
}

// The day label stands for the start alone: an event from 22:00 to 1:00 the next day reads as that
// day with "22:00〜1:00".
QString SearchPanel::whenText(const EventInfo& event, Instant now, const AppCalendar& calendar)
{
    const QString day = AppModel::dayLabel(event.start, now, calendar);
    if (event.isAllDay)
        return L(QStringLiteral("%@ 終日"), day);
    // Only the end's time, also for an event that ends on a later day.
    return day + QLatin1Char(' ') + AppModel::timeLabel(event.start) + QStringLiteral("〜") +
           AppModel::timeLabel(event.end);
}

// A count of 3 gives "3件", and 200 of a truncated search gives "200件以上". Zero has its own text,
// whether truncated or not.
QString SearchPanel::countText(qsizetype count, bool truncated)
{
    if (count == 0)
        return L(QStringLiteral("結果なし"));
    return QString::number(count) + L(truncated ? QStringLiteral("件以上") : QStringLiteral("件"));
}

void SearchPanel::rebuild()
{
    // EventSearch judges the text, so the panel and the search agree on what counts as empty. When
    // it is, the old rows stay in the hidden panel and are replaced the next time it comes up.
    const bool up = !EventSearch(m_model.searchText()).isEmpty();
    setVisible(up);
    if (!up)
        return;
    m_count->setText(countText(m_model.searchResults().size(), m_model.searchTruncated()));
    // The layout does not own the row widgets, so each is deleted along with its item; the stretch
    // has none.
    while (QLayoutItem* item = m_rowLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const EventInfo& e : m_model.searchResults()) {
        auto* row = new ResultRow(m_model, e, m_menu, m_rows);
        m_rowLayout->addWidget(row);
        // A child added to a parent that is already visible stays hidden until it is shown.
        row->show();
    }
    m_rowLayout->addStretch(1);
    const int rowsHeight = m_rowLayout->sizeHint().height();
    // The rows get at most 400, which leaves 40 of the 440 for the header. Rows of 150 give an
    // area of 150; rows of 900 give 400 and scroll.
    m_scroll->setFixedHeight(std::min(rowsHeight, kMaxHeight - 40));
    // Comes after the scroll area's height is set, since the panel's new size follows from it.
    // Raising it last puts it above the pane's other children.
    adjustSize();
    place();
    raise();
}

void SearchPanel::place()
{
    QWidget* pane = parentWidget();
    if (!pane || !m_field)
        return;
    // Lines up the right edges, 6 below the field. A field ending at x 900 and y 40 puts the panel
    // at 520 and 46; one ending at x 300 would give -80, so the panel stays at 0.
    const QPoint under = m_field->mapTo(pane, QPoint(m_field->width(), m_field->height() + 6));
    move(std::max(0, under.x() - width()), under.y());
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A layout request is watched too, because the field can move inside the pane without the pane
    // being resized. The event is passed on, so the pane still handles it.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        place();
    return QFrame::eventFilter(watched, event);
}
