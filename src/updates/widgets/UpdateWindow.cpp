/*
 * Shows one update window at a time and ties the model's life to it. show() closes the previous
 * window, creates the model and then either hands it to the image mode or puts it in a new window.
 * The window owns both model and view and is deleted when closed, so the static pointer to it is a
 * guarded one. Key presses are turned into clicks on the buttons the view names.
 */
#include "updates/widgets/UpdateWindow.h"

#include "kit/widgets/Theme.h"
#include "updates/UpdateModel.h"
#include "updates/UpdatePrompt.h"
#include "updates/widgets/ModuleWindow.h"
#include "updates/widgets/UpdateButton.h"
#include "updates/widgets/UpdateCheck.h"
#include "updates/widgets/UpdateView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

QPointer<UpdateWindow> UpdateWindow::s_current;

UpdateWindow::UpdateWindow(UpdateModel* model, bool dark) : m_model(model)
{
    // Makes the model a child of the window, so that closing the window ends it too.
    model->setParent(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("update"));
    setWindowTitle(UpdatePrompt::format(QStringLiteral("%@ のアップデート"), {model->appName()}));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Keeps the window at its layout's size hint, so it follows the view when a phase changes its
    // height.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_view = new UpdateView(model, dark, this);
    layout->addWidget(m_view);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, UpdatePalette::of(dark).ground);
    setPalette(pal);
    setAutoFillBackground(true);
    model->onClose = [self = QPointer<UpdateWindow>(this)] {
        if (self)
            self->close();
    };
    model->pageOpener = [](const std::optional<QUrl>& url) { UpdateCheck::openPage(url); };
}

UpdateWindow* UpdateWindow::makeWindow(UpdateModel* model, bool dark)
{
    return new UpdateWindow(model, dark);
}

UpdateWindow* UpdateWindow::current()
{
    return s_current.data();
}

void UpdateWindow::show(const QString& appName,
                        const QString& currentVersion,
                        const UpdateFeed& feed,
                        const std::optional<FeedSource>& source,
                        const UpdatePhase& phase)
{
    // Closing also cancels a download still running in that window.
    if (s_current)
        s_current->close();
    auto* model = new UpdateModel(appName, currentVersion, feed, source, phase);
    // No window is made in image mode; snapshot() takes the model over.
    if (UpdatePrompt::isSnapshotting()) {
        UpdateCheck::snapshot(model);
        return;
    }
    UpdateWindow* window = makeWindow(model, Theme::scheme() == Theme::Scheme::Dark);
    // Called once the view is connected, so that the notes' arrival reaches rebuild().
    model->loadNotes();
    s_current = window;
    window->adjustSize();
    ModuleWindow::centre(window);
    ModuleWindow::bringForward(window);
    if (qEnvironmentVariable("UPDATE_PROMPT_TEST_ACTION") == QLatin1String("install")) {
        // With the model as context, the timer's call is dropped if the window closes within the
        // 500 ms.
        QTimer::singleShot(500, model, [model] { model->install(); });
    }
}

void UpdateWindow::closeEvent(QCloseEvent* event)
{
    // Only a download is cancelled; an install under way is left alone.
    if (m_model->phase().kind == UpdatePhase::Kind::Downloading)
        m_model->cancelDownload();
    // Deletion follows later, so the pointer is cleared now; the comparison protects a newer
    // window's entry.
    if (s_current == this)
        s_current = nullptr;
    QDialog::closeEvent(event);
}

void UpdateWindow::keyPressEvent(QKeyEvent* event)
{
    // Enter on the keypad arrives with KeypadModifier. Other modifiers leave the key to QDialog.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        UpdateButton* target = nullptr;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            target = m_view->defaultButton();
        else if (event->key() == Qt::Key_Escape)
            target = m_view->escapeButton();
        if (target) {
            target->click();
            return;
        }
        // Without a button for the key, neither key closes the window (an install that is checking runs on).
        if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            return;
    }
    QDialog::keyPressEvent(event);
}
