/*
 * Writes a menu's own entries in order without descending into submenus; a disabled entry that has
 * one comes out as "[Move] >".
 */
#include "app/MenuText.h"

#include <QMenu>
#include <QStringList>

QString MenuText::entries(const QMenu& menu)
{
    QStringList items;
    for (const QAction* a : menu.actions()) {
        if (a->isSeparator())
            items << QStringLiteral("-");
        else
            items << (a->isEnabled() ? a->text() : QLatin1Char('[') + a->text() + QLatin1Char(']')) +
                         (a->menu() ? QStringLiteral(" >") : QString());
    }
    return items.join(QStringLiteral("｜"));
}
