/*
 * Edits a line of text that belongs to the model: typing goes out through setInput(), and
 * inputChanged brings the text back through showInput(), so all fields on one model show the same
 * line. An event filter on the line edit catches Return and Escape before the edit does, and
 * Return leads to submit(), which picks the event or the task path. The capsule and its focus
 * outline are painted by this widget, behind a transparent edit. focusInput() finds a field by its
 * place name among all widgets of the application.
 */
#include "input/widgets/QuickInputField.h"

#include "core/Edition.h"
#include "core/L.h"
#include "kit/widgets/MIcon.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"
#include "model/AppModel.h"
#include "tasks/TasksModel.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

QuickInputField::QuickInputField(AppModel& model, TasksModel* tasks, int width, const QString& place, QWidget* parent)
    : QWidget(parent), m_model(model), m_tasks(tasks), m_place(place)
{
    setObjectName(QStringLiteral("quickInput-") + place);
    setFixedSize(width, kHeight);
    setToolTip(L(QStringLiteral("例: 明日15時 打ち合わせ @仙台 /仕事。時刻を書かなければ終日、日付を書かなければ今日。"
                                "先頭に「タスク」と書くとタスクとして追加します")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    auto* bolt = new MIcon(QStringLiteral("bolt"), 16, false, 400, this);
    QPalette bp = bolt->palette();
    bp.setColor(QPalette::WindowText, Theme::current().secondary);
    bolt->setPalette(bp);
    row->addWidget(bolt, 0, Qt::AlignVCenter);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("quickInputText"));
    m_edit->setFrame(false);
    // Focused by a click or by the focus command, never just because it is the window's first field.
    m_edit->setFocusPolicy(Qt::ClickFocus);
    m_edit->setFont(UIType::body());
    m_edit->setPlaceholderText(
        L(QStringLiteral("1行で追加（%@）"), QKeySequence(Qt::CTRL | Qt::Key_L).toString(QKeySequence::NativeText)));
    // The focus outline comes from paintEvent(); the macOS ring would be a second one.
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette ep = m_edit->palette();
    // Lets the capsule painted by the parent show through the edit.
    ep.setColor(QPalette::Base, Qt::transparent);
    m_edit->setPalette(ep);
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);

    // textEdited fires for the user's edits but not for setText(), so showInput() cannot send the
    // text back to the model in a loop.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setInput(text); });
    connect(&m_model, &AppModel::inputChanged, this, &QuickInputField::showInput);
    // The model may already hold a line when the field is created.
    showInput();
}

void QuickInputField::showInput()
{
    // setText() moves the cursor to the end and clears the undo history, so it must be skipped
    // when the text came from this very edit; typing in the middle of a line would otherwise lose
    // its position at each key.
    if (m_edit->text() != m_model.input())
        m_edit->setText(m_model.input());
}

void QuickInputField::submit()
{
    if (!m_model.inputTask()) {
        m_model.submit();
        // An added line (or an empty one) is done with; a line the model kept stays in focus for another try.
        if (m_model.input().isEmpty())
            m_edit->clearFocus();
        return;
    }
    // Also true once the task model has been destroyed, since m_tasks is a QPointer. Nothing is
    // submitted then; an error line appears instead.
    if (!m_tasks) {
        m_model.setFlash(Flash(Flash::Kind::Error, Edition::tasksNotReady()));
        return;
    }
    // Unlike the event path, this leaves the focus where it is.
    m_model.submitTask(*m_tasks);
}

bool QuickInputField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        // Return and Escape belong to the field, not to the window's keys of the same name.
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter on the keypad carries KeypadModifier, so that one is masked out. With another
            // modifier, as in Ctrl+Return, the key is not claimed and a window shortcut may take
            // it.
            if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape)) {
                // Accepting the override makes Qt deliver the key as an ordinary KeyPress, handled
                // below, instead of triggering the shortcut.
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                // Only the model is emptied; the edit follows through inputChanged.
                m_model.setInput(QString());
                m_edit->clearFocus();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                submit();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // The outline lies outside the edit, whose own repaint would not cover it. The event
            // still goes on to the edit.
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void QuickInputField::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Theme& theme = Theme::current();
    // A pen 2 wide reaches 1 to each side of its path, so the inset of 1 keeps the outline inside
    // the widget. At a height of 30 this leaves 28 and a radius of 14.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = r.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::withOpacity(theme.secondary, 0.14));
    p.drawRoundedRect(r, radius, radius);
    if (m_edit->hasFocus()) {
        p.setPen(QPen(theme.accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, radius, radius);
    }
}

void QuickInputField::focusInput(const QString& place)
{
    const QString wanted = place.isEmpty() ? QStringLiteral("main") : place;
    // Searches every window, so a field outside the active one is found too. The first match ends
    // the search; without one nothing happens.
    for (QWidget* w : QApplication::allWidgets()) {
        auto* field = qobject_cast<QuickInputField*>(w);
        if (field && field->place() == wanted) {
            field->window()->activateWindow();
            field->m_edit->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

QToolBar* QuickInputField::addToolbar(QMainWindow& window, AppModel& model, TasksModel* tasks)
{
    auto* bar = new QToolBar(L(QStringLiteral("1行で追加")), &window);
    bar->setObjectName(QStringLiteral("PlennaMain"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // Together with the blocked context menu, this removes the usual ways to hide the bar.
    bar->toggleViewAction()->setVisible(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    auto* space = new QWidget(bar);
    // Takes all spare width and so pushes the field to the trailing edge.
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(space);
    bar->addWidget(new QuickInputField(model, tasks, kToolbarWidth, QStringLiteral("main"), bar));
    auto* edge = new QWidget(bar);
    edge->setFixedWidth(8);
    bar->addWidget(edge);
    window.addToolBar(Qt::TopToolBarArea, bar);

    return bar;
}
