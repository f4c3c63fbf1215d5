/*
 * Lets the user choose a day by typing, by shortcut, by arrow key or in the month grid. Typing and
 * arrow keys change m_picked and m_month, the month buttons change m_month alone, and refresh then
 * brings the preview line and the grid into step. Shortcuts, grid clicks and Return end in choose,
 * which selects the day in the model and closes the sheet. The text field is given the focus, so
 * an event filter on it picks up the keys meant for the grid.
 */
#include "views/widgets/GoToDateSheet.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "views/GoToDate.h"
#include "views/widgets/GoToDateGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The margin the popover leaves around its content; the sheet adds the rest of its 16 points.
constexpr int kPopoverMargin = 12;
constexpr int kMargin = 16 - kPopoverMargin;
constexpr int kShortcutSpacing = 6;
// Orange, as the warnings of the app are.
const QColor kWarning(0xFF, 0x95, 0x00);

QString colourStyle(const QColor& colour)
{
    // HexArgb writes the alpha too, which the plain colour name would drop.
    return QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb));
}

} // namespace

GoToDateSheet::GoToDateSheet(AppModel& model, std::function<void()> close, QWidget* parent)
    : QWidget(parent), m_model(model), m_close(std::move(close))
{
    setObjectName(QStringLiteral("goToDateSheet"));
    // kWidth includes the popover's 12-point margin on both sides, so the sheet itself is 24
    // narrower.
    setFixedWidth(kWidth - 2 * kPopoverMargin);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    column->setSpacing(12);

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("goToDateText"));
    m_text->setPlaceholderText(L(QStringLiteral("日付を入力（11/3、来週の金曜、2027/1/15）")));
    m_text->setFont(UIType::body());
    m_text->installEventFilter(this);
    connect(m_text, &QLineEdit::textChanged, this, &GoToDateSheet::textChanged);
    column->addWidget(m_text);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("goToDatePreview"));
    m_preview->setFont(UIType::note());
    // A fixed height keeps the shortcuts and the grid in place when the preview text changes or is
    // empty.
    m_preview->setFixedHeight(16);
    column->addWidget(m_preview);

    addShortcuts(column);

    m_grid = new GoToDateGrid(this);
    connect(m_grid, &GoToDateGrid::dayClicked, this, &GoToDateSheet::choose);
    connect(m_grid, &GoToDateGrid::monthShifted, this, &GoToDateSheet::shiftMonth);
    column->addWidget(m_grid);

    auto* hint = new QLabel(L(QStringLiteral("入力欄が空のときは ←→↑↓ で日を選んで return")), this);
    hint->setFont(UIType::note());
    hint->setWordWrap(true);
    ThemeSignal::follow(hint, [hint] { hint->setStyleSheet(colourStyle(Theme::current().tertiary)); });
    column->addWidget(hint);

    // Both fields need a value before the first refresh, and refresh writes to the preview and the
    // grid, so it runs only after they are made.
    m_picked = m_model.calendar().startOfDay(m_model.keyboardDay());
    m_month = m_model.calendar().startOfMonth(m_picked);
    refresh();
    // The preview's colour is set with its text.
    connect(&ThemeSignal::instance(), &ThemeSignal::schemeChanged, this, &GoToDateSheet::refresh);
    m_text->setFocus();
}

void GoToDateSheet::showEvent(QShowEvent* event)
{
    // Made before the popover that holds it, the sheet gives the field the focus again once it is shown.
    QWidget::showEvent(event);
    m_text->setFocus();
}

void GoToDateSheet::addShortcuts(QVBoxLayout* column)
{
    // A function and not a fixed string, so each change of theme reads the colours again. The
    // radius is half the text height plus the 5px padding: a text height of 16 gives 13, half of
    // the 26px button, and so round ends.
    const auto capsule = [] {
        const Theme& theme = Theme::current();
        return QStringLiteral("QPushButton { border: none; border-radius: %1px; padding: 5px 10px; "
                              "background: %2; color: %3; }")
            .arg(QFontMetrics(UIType::note()).height() / 2 + 5)
            .arg(Theme::withOpacity(theme.secondary, 0.14).name(QColor::HexArgb), theme.primary.name(QColor::HexArgb));
    };
    // Longer translations go on to a second row rather than squeeze their buttons.
    const int room = kWidth - 2 * kPopoverMargin - 2 * kMargin;
    auto* rows = new QVBoxLayout;
    rows->setSpacing(kShortcutSpacing);
    QHBoxLayout* row = nullptr;
    int used = 0;
    for (const GoToDate::Shortcut& s : GoToDate::shortcuts(m_model.clock()(), m_model.calendar())) {
        auto* button = new QPushButton(s.label, this);
        button->setFont(UIType::note());
        ThemeSignal::follow(button, [button, capsule] { button->setStyleSheet(capsule()); });
        button->setCursor(Qt::PointingHandCursor);
        // A click must not take the focus from the text field, where the filter listens for arrows
        // and Return.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, day = s.day] { choose(day); });
        // The width is measured with the style applied, as the side padding counts towards the
        // room in the row.
        button->ensurePolished();
        const int w = button->sizeHint().width();
        // With a room of 300 and buttons 100 wide, used goes to 100 and then 206; a third would
        // need 312, so it opens a new row. A button wider than the room still gets a row to
        // itself.
        if (!row || used + kShortcutSpacing + w > room) {
            if (row)
                row->addStretch(1);
            row = new QHBoxLayout;
            row->setSpacing(kShortcutSpacing);
            rows->addLayout(row);
            // Cancels the spacing added with the first button, which has no gap before it.
            used = -kShortcutSpacing;
        }
        row->addWidget(button);
        used += kShortcutSpacing + w;
        m_shortcuts.append(button);
    }
    row->addStretch(1);
    column->addLayout(rows);
}

bool GoToDateSheet::step(int days)
{
    // With text in the field, false lets the filter pass the arrow on, and it moves the text
    // cursor instead of the day.
    if (!m_text->text().isEmpty())
        return false;
    const GoToDate::Step next = GoToDate::step(m_picked, days, m_model.calendar());
    m_picked = next.picked;
    m_month = next.month;
    refresh();
    return true;
}

void GoToDateSheet::shiftMonth(int months)
{
    // Only the page turns. The picked day stays and may lie outside the shown days, yet Return on
    // an empty field still starts from it.
    m_month = m_model.calendar().add(CalUnit::Month, months, m_month);
    refresh();
}

void GoToDateSheet::commit()
{
    if (m_model.goToDatePreview(m_text->text(), m_picked).isProblem)
        return;
    // Text that is no problem but yields no date, falls back to the picked day.
    choose(m_model.dateOfText(m_text->text()).value_or(m_picked));
}

void GoToDateSheet::choose(Instant day)
{
    // The model is told first and m_close comes last, so no member is used after the callback.
    m_model.selectDay(day);
    m_close();
}

void GoToDateSheet::textChanged()
{
    // The grid follows the typing while the text names a date.
    if (const std::optional<Instant> day = m_model.dateOfText(m_text->text())) {
        // Text that does not name a date yet leaves the last day and month standing; only the
        // preview reacts to it.
        m_picked = *day;
        m_month = m_model.calendar().startOfMonth(*day);
    }
    refresh();
}

void GoToDateSheet::refresh()
{
    const AppModel::DatePreview preview = m_model.goToDatePreview(m_text->text(), m_picked);
    m_preview->setText(preview.text);
    m_preview->setStyleSheet(colourStyle(preview.isProblem ? kWarning : Theme::current().secondary));
    // The clock is read at every refresh, so after midnight the ring around today moves with the
    // next change in the sheet.
    const Instant today = m_model.calendar().startOfDay(m_model.clock()());
    m_grid->setDays(m_model.calendar(), GoToDate::gridDays(m_month, m_model.calendar()), m_month, m_picked, today);
}

bool GoToDateSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_text || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keypad keys carry their own modifier and are let through, so the keypad's Enter commits too.
    // With Shift, Ctrl or Alt held the key stays with the field, for instance to select text.
    if (key->modifiers() & ~(Qt::KeypadModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commit();
        return true;
    case Qt::Key_Left:
        return step(-1);
    case Qt::Key_Right:
        return step(1);
    case Qt::Key_Up:
        return step(-7);
    case Qt::Key_Down:
        return step(7);
    default:
        return false;
    }
}
