/*
 * Handles both ends of a text drag for one place in the checklist. As a target it reports entering
 * and leaving through the `track` hook and leaves the verdict on a drop to the `drop` hook; it
 * does not light its own line, which happens only through setLit(). As a source it watches the
 * mouse through an event filter and starts a drag once the pointer has moved far enough from the
 * press.
 */
#include "shell/widgets/ChecklistZone.h"

#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>

ChecklistZone::ChecklistZone(QString key, Hooks hooks, QWidget* parent)
    : QWidget(parent), m_key(std::move(key)), m_hooks(std::move(hooks))
{
    setAcceptDrops(true);
    m_line = new QWidget(this);
    m_line->setObjectName(QStringLiteral("dropLine"));
    // The line lies over the zone's content and must not catch clicks meant for it.
    m_line->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_line->setAutoFillBackground(true);
    ThemeSignal::tint(m_line, QPalette::Window, &Theme::accent);
    m_line->hide();
}

void ChecklistZone::setDragSource(const QString& payload, const QPixmap& preview, QWidget* alsoFrom)
{
    m_payload = payload;
    m_preview = preview;
    // The zone filters its own events as well, so a press on it and one on `alsoFrom` take the
    // same path.
    installEventFilter(this);
    if (alsoFrom)
        alsoFrom->installEventFilter(this);
}

void ChecklistZone::setLit(bool lit)
{
    m_line->setVisible(lit);
    if (lit)
        m_line->raise();
}

bool ChecklistZone::isLit() const
{
    // isHidden() tells the line's own state; isVisible() would also be false while the zone itself
    // is not on screen.
    return !m_line->isHidden();
}

void ChecklistZone::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The offset is read only here, so a new one shows with the next resize.
    m_line->setGeometry(0, m_lineOffset, width(), 2);
}

void ChecklistZone::dragEnterEvent(QDragEnterEvent* event)
{
    // Any text drag lights the line, also one that the drop will refuse.
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    if (m_hooks.track)
        m_hooks.track(true);
}

void ChecklistZone::dragLeaveEvent(QDragLeaveEvent*)
{
    if (m_hooks.track)
        m_hooks.track(false);
}

void ChecklistZone::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event when a drag ends in a drop, so the line is put out here.
    if (m_hooks.track)
        m_hooks.track(false);
    const QStringList texts = event->mimeData()->hasText() ? QStringList{event->mimeData()->text()} : QStringList{};
    if (m_hooks.drop && m_hooks.drop(texts))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool ChecklistZone::eventFilter(QObject* watched, QEvent* event)
{
    if (m_payload.isEmpty())
        return QWidget::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        // Positions are kept in the zone's coordinates, whichever widget was pressed. The press
        // itself is passed on, so a plain click still reaches the button.
        if (e->button() == Qt::LeftButton && w)
            m_pressAt = w->mapTo(this, e->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_pressAt.reset();
    } else if (event->type() == QEvent::MouseMove && m_pressAt && w) {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPointF at = w->mapTo(this, e->position().toPoint());
        if ((at - *m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before the drag starts, so that later moves cannot start a second one from
            // the same press.
            m_pressAt.reset();
            // A drag that starts on the row's button is no click of it.
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                button->setDown(false);
            startDrag();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChecklistZone::startDrag()
{
    // The drag takes ownership of `data`, and Qt deletes the drag object itself afterwards.
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(m_payload);
    drag->setMimeData(data);
    if (!m_preview.isNull())
        drag->setPixmap(m_preview);
    drag->exec(Qt::MoveAction);
}
