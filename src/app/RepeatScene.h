#pragma once

#include <QMap>
#include <QString>

/// The repeat steps of the automation scene, taken before the editor opens: PLENNA_EDITOR_REPEAT "choice[:count]"
/// sets the rule of the sheet that comes on screen, PLENNA_EDITOR_POPOVER "repeat" or "alarm" opens that popover
/// 0.3 s later, and PLENNA_ATTENDEE is typed into the attendee field of a hosted-calendar section.
namespace RepeatScene {

void run(const QMap<QString, QString>& env);

} // namespace RepeatScene
