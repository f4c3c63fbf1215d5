/*
 * Puts the shortcut list edge to edge in a top-level window; prepare refills it and resets its
 * size, undoing any resizing by the user, but leaves showing the window to the caller.
 */
#include "shell/widgets/ShortcutsWindow.h"

#include "core/L.h"
#include "shell/widgets/ShortcutsView.h"

#include <QVBoxLayout>

ShortcutsWindow::ShortcutsWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_view(new ShortcutsView(this))
{
    setObjectName(QStringLiteral("shortcuts"));
    setWindowTitle(L(QStringLiteral("キーボードショートカット")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    resize(kCreatedSize);
}

void ShortcutsWindow::prepare(const QList<ShortcutGroup>& groups)
{
    m_view->setGroups(groups);
    resize(kShownSize);
}
