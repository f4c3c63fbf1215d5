#include "editing/widgets/SystemPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

SystemPasteboard::SystemPasteboard(QObject* parent) : QObject(parent)
{
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ++m_count; });
}

void SystemPasteboard::writeText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    // Counted also when the platform reports no change for the app's own write.
    ++m_count;
}
