/*
 * Derives an item's id and title; when event() is null the variant holds a task, so task() can be
 * dereferenced.
 */
#include "views/DayItem.h"

#include "core/L.h"

QString DayItem::id() const
{
    if (const EventInfo* e = event())
        return QStringLiteral("e:") + e->id();
    return QStringLiteral("t:") + task()->id;
}

QString DayItem::title() const
{
    if (const EventInfo* e = event())
        return e->title;
    return L(QStringLiteral("タスク: ")) + task()->title;
}
