/*
 * Gives the window its object name, first title and starting size, and answers whether it is
 * active.
 */
#include "shell/widgets/MainWindow.h"

#include "core/AppInfo.h"

#include <QApplication>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(AppInfo::name());
    resize(kWidth, kHeight);
}

bool MainWindow::isKeyWindow() const
{
    return QApplication::activeWindow() == this;
}
