/*
 * Hosts the settings view in a top-level window, remembers the window's geometry, and turns a
 * route into navigation. The constructor sets a centred default frame and lets a stored one
 * override it; later moves and resizes write the frame back while the window is visible.
 * applyRoute() is static and works on the model and the navigation alone, so it needs no window.
 */
#include "settings/widgets/SettingsWindow.h"

#include "core/L.h"
#include "model/AppModel.h"
#include "settings/PrefsStore.h"
#include "settings/SettingsNav.h"
#include "settings/widgets/SettingsView.h"
#include "tasks/TasksModel.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString kFrameKey = QStringLiteral("PlennaSettings");

} // namespace

SettingsWindow::SettingsWindow(
    AppModel& model, TasksModel* tasks, SettingsNav& nav, PrefsStore* frameStore, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      m_view(new SettingsView(model, tasks, nav)), m_frameStore(nullptr)
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(L(QStringLiteral("設定")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // Never smaller than the content's minimum at the current text size.
    const QSize minimum = m_view->minimumSizeHint();
    // At scale 1 this gives 860 × 700: kWidth exceeds the view's 780, while the view's 700 exceeds
    // kHeight. At scale 1.25 the width becomes 975.
    resize(std::max(kWidth, minimum.width()), std::max(kHeight, minimum.height()));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    if (frameStore) {
        // The geometry is binary, so it is stored as Base64 text. An empty value leaves the
        // centred default.
        const QByteArray saved = QByteArray::fromBase64(frameStore->value(kFrameKey).toString().toLatin1());
        if (!saved.isEmpty())
            restoreGeometry(saved);
    }
    // Assigned last: until here saveFrame() finds a null store, so the sizing and moving above
    // cannot overwrite the stored frame.
    m_frameStore = frameStore;
}

void SettingsWindow::applyRoute(AppModel& model,
                                TasksModel* tasks,
                                SettingsNav& nav,
                                const std::optional<SettingsRoute>& route)
{
    if (!route)
        return;
    // The callback makes the set for a route that asks for one. With null tasks the titles stay
    // empty.
    nav.apply(*route, [&model, tasks] {
        QStringList titles;
        if (tasks) {
            for (const TaskList& list : tasks->lists())
                titles.append(list.title);
        }
        const AppModel::NewSetLists lists = model.taskListsForNewSet(titles);
        return model.addSet(
            L(QStringLiteral("新しいセット")), std::nullopt, std::nullopt, lists.taskLists, lists.reminderLists);
    });
}

void SettingsWindow::closeEvent(QCloseEvent* event)
{
    // Closing only hides: the window and its place are kept for the next request.
    saveFrame();
    hide();
    event->ignore();
}

void SettingsWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    saveFrame();
}

void SettingsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    saveFrame();
}

void SettingsWindow::saveFrame()
{
    // The visibility test is why closeEvent() saves before it hides.
    if (m_frameStore && isVisible())
        m_frameStore->setValue(kFrameKey, QString::fromLatin1(saveGeometry().toBase64()));
}
