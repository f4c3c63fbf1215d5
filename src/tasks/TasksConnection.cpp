/*
 * Builds the connection state for loading, with its text.
 */
#include "tasks/TasksConnection.h"

#include "core/L.h"

TasksConnection TasksConnection::working()
{
    return {State::Working, L(QStringLiteral("読み込み中…"))};
}
