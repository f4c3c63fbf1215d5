/*
 * Hands three automation values to static hooks of the editor's widgets; an absent variable is
 * passed on as an empty string.
 */
#include "app/RepeatScene.h"

#include "editor/widgets/HostedSection.h"
#include "editor/widgets/RepeatSheetHook.h"

void RepeatScene::run(const QMap<QString, QString>& env)
{
    RepeatSheetHook::setAutomation(
        {env.value(QStringLiteral("PLENNA_EDITOR_REPEAT")), env.value(QStringLiteral("PLENNA_EDITOR_POPOVER"))});
    HostedSection::setAutomationAttendee(env.value(QStringLiteral("PLENNA_ATTENDEE")));
}
