/*
 * The first source that decides wins: the override, then a requested snapshot, then the style's
 * animation duration, where zero or less means reduced.
 */
#include "views/widgets/Motion.h"

#include "core/Snapshot.h"

#include <QApplication>
#include <QStyle>

namespace {

std::optional<bool> g_override;

} // namespace

bool Motion::reduced()
{
    if (g_override)
        return *g_override;
    if (Snapshot::isRequested())
        return true;
    const QStyle* style = QApplication::style();
    return style && style->styleHint(QStyle::SH_Widget_Animation_Duration) <= 0;
}

void Motion::setOverride(std::optional<bool> reduced)
{
    g_override = reduced;
}
