/*
 * Keeps one content widget in a strip of fixed height and replaces it whenever a connected model
 * signal arrives. refresh() discards the old widget, then asks the model for a task line, a parsed
 * event and a result line, in that order, and builds a widget for the first it gets. m_content and
 * m_showing change together there, so the name matches what is on screen. Nothing is updated in
 * place: the widgets are built from the model's state at that moment.
 */
#include "input/widgets/InputStatusLine.h"

#include "core/L.h"
#include "input/widgets/FlashLine.h"
#include "input/widgets/PreviewLine.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "tasks/TasksModel.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    // A typed title or a list name could look like markup, which QLabel would otherwise detect and
    // render.
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

} // namespace

InputStatusLine::InputStatusLine(AppModel& model, TasksModel* tasks, QWidget* parent)
    : QWidget(parent), m_model(model), m_tasks(tasks)
{
    setObjectName(QStringLiteral("inputStatusLine"));
    // Stays null when the writer is gone or is no TasksModel; the task signals are then not
    // connected and taskPreview() works with an empty list. The pointer from lock() ends with this
    // statement, so m_tasks does not keep the model alive.
    if (!m_tasks)
        m_tasks = dynamic_cast<TasksModel*>(m_model.taskWriter().lock().get());
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 8);
    m_row->setSpacing(0);
    // This is the class's static height(), which hides QWidget::height(): the value comes from the
    // text size, not from the current geometry.
    setFixedHeight(height());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (auto signal : {&AppModel::inputChanged,
                        &AppModel::flashChanged,
                        &AppModel::calendarsChanged,
                        &AppModel::settingsChanged,
                        &AppModel::selectedSetIDChanged})
        connect(&m_model, signal, this, &InputStatusLine::refresh);
    // The fixed height is a copy of a computed value, so it is taken again before the content is
    // rebuilt.
    connect(&m_model, &AppModel::localChanged, this, [this] {
        setFixedHeight(height());
        refresh();
    });
    if (m_tasks) {
        connect(m_tasks, &TasksModel::listsChanged, this, &InputStatusLine::refresh);
        connect(m_tasks, &TasksModel::connectionChanged, this, &InputStatusLine::refresh);
    }
    refresh();
}

int InputStatusLine::height()
{
    return UIType::inputStatusLineHeight();
}

QSize InputStatusLine::sizeHint() const
{
    return QSize(m_content ? m_content->sizeHint().width() : 0, height());
}

void InputStatusLine::refresh()
{
    if (m_content) {
        m_row->removeWidget(m_content);
        // Deletion waits for the event loop because refresh() can run inside a signal of the old
        // content, such as a click on its undo button. Until then the widget is still a child, so
        // it is hidden at once.
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    m_showing.clear();
    // What is being typed outranks the last result, so a flash shows only while there is neither a
    // task nor a parsed event.
    if (m_model.inputTask()) {
        m_content = taskPreview();
        m_showing = QStringLiteral("task");
    } else if (const std::optional<ParsedEvent> parsed = m_model.parsed()) {
        const AppModel::InputTarget where = m_model.inputTarget();
        m_content = new PreviewLine(*parsed, where.calendar, where.problem, m_model.calendar(), this);
        m_showing = QStringLiteral("preview");
    } else if (const std::optional<Flash>& flash = m_model.flash()) {
        AppModel* model = &m_model;
        m_content = new FlashLine(
            *flash, [model](const QString& key) { model->undo(key); }, this);
        m_showing = QStringLiteral("flash");
    }
    if (m_content) {
        // The preview chooses its own variant from the whole width and sits at its trailing edge itself.
        if (m_showing == QStringLiteral("preview"))
            m_row->addWidget(m_content, 1);
        else
            m_row->addWidget(m_content, 1, Qt::AlignRight | Qt::AlignVCenter);
        // A child created after its parent is on screen starts hidden.
        m_content->show();
    }
    // The width hint comes from the content, so the parent layout has to ask again.
    updateGeometry();
}

// Call only while inputTask() holds a value, as refresh() checks: it is dereferenced without a
// test.
QWidget* InputStatusLine::taskPreview()
{
    const AppModel::TaskLine task = *m_model.inputTask();
    const Theme& theme = Theme::current();
    const QList<TaskList> lists = m_tasks ? m_tasks->lists() : QList<TaskList>();
    const TargetResult target = m_model.taskTarget(lists);
    const std::optional<QString> id = target.id();
    QString name;
    bool found = false;
    if (id) {
        for (const TaskList& list : lists) {
            if (list.id == *id) {
                name = list.title;
                found = true;
                break;
            }
        }
    }
    // A separate flag, not an empty name, marks the miss, so a list with an empty title still
    // counts as found. Without a match the target's problem is shown, or the fixed text when it
    // has none.
    if (!found)
        name = target.problem().value_or(L(QStringLiteral("追加先が決まっていません")));

    auto* preview = new QWidget(this);
    preview->setObjectName(QStringLiteral("taskPreview"));
    auto* row = new QHBoxLayout(preview);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    // Makes one label-and-value group and returns its inner layout for filling: 6 between the
    // parts, 18 between groups. The widgets are created with `preview` as parent and move to the
    // group when added.
    const auto group = [preview, row] {
        auto* g = new QWidget(preview);
        auto* r = new QHBoxLayout(g);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(6);
        row->addWidget(g);
        return r;
    };
    QHBoxLayout* first = group();
    auto* icon = new MIcon(QStringLiteral("task_alt"), UIType::scaled(16), false, 400, preview);
    QPalette ip = icon->palette();
    ip.setColor(QPalette::WindowText, id ? theme.accent : theme.red);
    icon->setPalette(ip);
    first->addWidget(icon);
    first->addWidget(label(L(QStringLiteral("タスク")), UIType::note(), theme.secondary, preview));
    QLabel* where = label(name, UIType::bodyBold(), id ? theme.primary : theme.red, preview);
    where->setObjectName(QStringLiteral("taskTarget"));
    first->addWidget(where);
    QHBoxLayout* second = group();
    second->addWidget(label(L(QStringLiteral("期限")), UIType::note(), theme.secondary, preview));
    second->addWidget(label(AppModel::inputTaskDueLabel(task), UIType::body(), theme.primary, preview));
    QHBoxLayout* third = group();
    third->addWidget(label(L(QStringLiteral("タイトル")), UIType::note(), theme.secondary, preview));
    third->addWidget(label(task.title, UIType::body(), theme.primary, preview));
    return preview;
}
