/*
 * Rebuilds its rows from scratch whenever one of the watched model signals or a theme change
 * arrives. rebuild() drops the old content, picks one of three sources and lets taskRows or
 * eventRows add lines through row(), which creates the grid on its first call. A flash message
 * puts its own widget in the same place instead. The area then hides or resizes itself and emits
 * rebuilt() last, so listeners find the new content in place.
 */
#include "shell/widgets/MiniStatus.h"

#include "core/L.h"
#include "input/widgets/FlashLine.h"
#include "input/widgets/PreviewLine.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "shell/MiniPlacement.h"
#include "shell/widgets/ShellParts.h"
#include "tasks/TasksModel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kRowSpacing = 3;
constexpr int kBadLines = 3;

// The calendar's dot before the target's name.
class Dot : public QWidget {
public:
    Dot(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

// Plain text is set because QLabel otherwise guesses the format, and a typed value that looks like
// markup would be rendered as such.
QLabel* text(const QString& value, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setText(value);
    return l;
}

} // namespace

MiniStatus::MiniStatus(AppModel& model, TasksModel* tasks, QWidget* parent)
    : SidebarBackground(parent), m_model(model), m_tasks(tasks)
{
    setObjectName(QStringLiteral("miniStatus"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 0, 16, 8);
    outer->setSpacing(0);
    for (auto signal : {&AppModel::inputChanged,
                        &AppModel::flashChanged,
                        &AppModel::calendarsChanged,
                        &AppModel::settingsChanged,
                        &AppModel::selectedSetIDChanged,
                        &AppModel::localChanged})
        connect(&m_model, signal, this, &MiniStatus::rebuild);
    // tasks may be null; the area then follows the calendar model alone and taskRows works with an
    // empty list.
    if (m_tasks) {
        connect(m_tasks, &TasksModel::listsChanged, this, &MiniStatus::rebuild);
        connect(m_tasks, &TasksModel::connectionChanged, this, &MiniStatus::rebuild);
    }
    // The rows take their colours when made: a switch of the appearance makes them again.
    ThemeSignal::follow(this, [this] { rebuild(); });
}

double MiniStatus::labelWidth()
{
    // A text scale of 1.25 gives 70. row() rounds the result up both for the column and for the
    // value's room, and the two have to match.
    return 56 * UIType::scale();
}

void MiniStatus::rebuild()
{
    if (m_content) {
        layout()->removeWidget(m_content);
        // Let go at once (the rows are looked up by their parent) but freed later: the click that changed the
        // model may still be running inside it.
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
        m_content = nullptr;
        // The grid belongs to the old content and goes with it. row() tests only m_content before
        // it makes both anew, so the two pointers are cleared together.
        m_rows = nullptr;
    }
    m_showing.clear();
    // The order is the priority: a typed task hides an event preview, and either hides the last
    // result. With none of them m_showing stays empty and the area is hidden.
    if (m_model.inputTask()) {
        m_showing = QStringLiteral("task");
        taskRows();
    } else if (m_model.parsed()) {
        m_showing = QStringLiteral("preview");
        eventRows();
    } else if (const std::optional<Flash>& flash = m_model.flash()) {
        m_showing = QStringLiteral("flash");
        // The undo callback holds the model itself and gets the key as an argument, so it does not
        // reach back into this widget.
        AppModel* model = &m_model;
        m_content = new FlashLine(
            *flash, [model](const QString& key) { model->undo(key); }, this);
    }
    if (m_content) {
        layout()->addWidget(m_content);
        m_content->show();
    }
    setVisible(!m_showing.isEmpty());
    adjustSize();
    // Sent after adjustSize(), so a listener that asks for the height gets the new one.
    Q_EMIT rebuilt();
}

void MiniStatus::row(const QString& label, const QString& value, bool bad, const std::optional<QColor>& dot)
{
    // The first row of a rebuild creates the container and its grid; later rows find them in
    // place.
    if (!m_content) {
        m_content = new QWidget(this);
        m_rows = new QGridLayout(m_content);
        m_rows->setContentsMargins(0, 0, 0, 0);
        m_rows->setHorizontalSpacing(8);
        m_rows->setVerticalSpacing(kRowSpacing);
        m_rows->setColumnMinimumWidth(0, static_cast<int>(std::ceil(labelWidth())));
        m_rows->setColumnStretch(1, 1);
    }
    const Theme& theme = Theme::current();
    // Each call appends below the last row. An empty QGridLayout already counts one row, so the
    // first line goes into row 1 and the unused row 0 takes no height.
    const int at = m_rows->rowCount();
    QLabel* name = text(label, UIType::note(), theme.secondary, m_content);
    name->setObjectName(QStringLiteral("miniLabel"));
    // On the first line's baseline: the label's smaller font starts lower by the difference of the ascents.
    const int drop = QFontMetrics(UIType::body()).ascent() - QFontMetrics(UIType::note()).ascent();
    // Body text with an ascent of 14 and a label with 11 move the label down by 3; a label font
    // with the larger ascent is left at the top.
    name->setContentsMargins(0, std::max(drop, 0), 0, 0);
    m_rows->addWidget(name, at, 0, Qt::AlignLeft | Qt::AlignTop);

    auto* cell = new QWidget(m_content);
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    if (dot)
        line->addWidget(new Dot(*dot, cell), 0, Qt::AlignVCenter);
    QLabel* v = text(value, UIType::body(), bad ? theme.red : theme.primary, cell);
    v->setObjectName(QStringLiteral("miniValue"));
    // The label may show a shortened text, so the tip carries the full value.
    v->setToolTip(value);
    // The value's room: the window less the margins, the label column, the spacing and the dot.
    const int room = MiniPlacement::kSize.width() - 32 - static_cast<int>(std::ceil(labelWidth())) - 8 - (dot ? 16 : 0);
    // At text scale 1 a window 340 wide leaves 340 - 32 - 56 - 8 = 244, or 228 beside a dot, which
    // takes 8 for itself and 8 for the spacing.
    const QFontMetrics fm(v->font());
    v->setMinimumWidth(1);
    // With the width hint ignored and a minimum of 1, a long value cannot push the layout wider
    // than the window.
    v->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (bad) {
        v->setWordWrap(true);
        v->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        v->setFixedWidth(room);
        // Measured as the label lays text out: Japanese comes from a fallback font with lines of its own height.
        QLabel probe;
        probe.setFont(v->font());
        probe.setWordWrap(true);
        // One line that mixes both scripts, so its height covers the taller of the two fonts.
        probe.setText(QStringLiteral("あA"));
        v->setFixedHeight(std::min(v->heightForWidth(room), probe.heightForWidth(room) * kBadLines));
    } else {
        // One line, cut at the right edge.
        v->setText(fm.elidedText(value.simplified(), Qt::ElideRight, room));
        // simplified() has turned line breaks into spaces, so the size hint is that of a single
        // line.
        v->setFixedHeight(v->sizeHint().height());
    }
    line->addWidget(v, 1);
    m_rows->addWidget(cell, at, 1);
}

void MiniStatus::taskRows()
{
    // Needs a typed task in the model; rebuild() calls this only after testing for one.
    const AppModel::TaskLine task = *m_model.inputTask();
    const QList<TaskList> lists = m_tasks ? m_tasks->lists() : QList<TaskList>();
    const TargetResult target = m_model.taskTarget(lists);
    const std::optional<QString> id = target.id();
    std::optional<QString> name;
    // The target gives only an id, so the title is looked up in the lists. Without a match the
    // target's own problem text is shown, or else the general message.
    if (id) {
        for (const TaskList& list : lists) {
            if (list.id == *id)
                name = list.title;
        }
    }
    if (!name)
        name = target.problem().value_or(L(QStringLiteral("追加先が決まっていません")));
    // Red depends on the missing id alone, not on whether a title was found.
    row(L(QStringLiteral("タスク")), *name, !id);
    row(L(QStringLiteral("期限")), AppModel::inputTaskDueLabel(task), false);
    row(L(QStringLiteral("タイトル")), task.title, false);
}

void MiniStatus::eventRows()
{
    // Needs a parsed event, which rebuild() has tested for.
    const ParsedEvent parsed = *m_model.parsed();
    const AppModel::InputTarget where = m_model.inputTarget();
    if (where.calendar)
        row(L(QStringLiteral("追加先")), where.calendar->ref.title, false, ShellParts::toQColor(where.calendar->color));
    else
        row(L(QStringLiteral("追加先")), where.problem.value_or(L(QStringLiteral("追加先が決まっていません"))), true);
    // Built only for the wording of its date and time; it is not a widget in this layout.
    const PreviewLine preview(parsed, where.calendar, where.problem, m_model.calendar());
    row(L(QStringLiteral("日時")), preview.when(), false);
    row(L(QStringLiteral("タイトル")),
        parsed.title.isEmpty() ? L(QStringLiteral("（名称未設定）")) : parsed.title,
        false);
    // The place is the one optional row: an absent or empty one adds no line.
    if (parsed.location && !parsed.location->isEmpty())
        row(L(QStringLiteral("場所")), *parsed.location, false);
}
