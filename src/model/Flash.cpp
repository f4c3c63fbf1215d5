/*
 * Gives each result line a fresh id and a lifetime, where being an error outranks undo.
 */
#include "model/Flash.h"

#include <utility>

Flash::Flash(Kind kind, QString text, std::optional<QString> undoEventID)
    : kind(kind), text(std::move(text)), undoEventID(std::move(undoEventID)), id(QUuid::createUuid())
{
}

double Flash::lifetime() const
{
    if (kind == Kind::Error)
        return 12;
    return undoEventID ? 10 : 6;
}
