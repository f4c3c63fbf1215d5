#include "app/AppDelegate.h"

#include <QApplication>

int main(int argc, char** argv)
{
    AppDelegate::choosePlatform();
    QApplication app(argc, argv);
    AppDelegate delegate;
    delegate.launch();
    return app.exec();
}
