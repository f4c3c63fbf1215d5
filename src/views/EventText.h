#pragma once

#include "core/AppCalendar.h"
#include "core/Color.h"
#include "events/EventInfo.h"

#include <QString>

/// The text colour to use on a coloured ground: black at 0.85 on a light ground (relative luminance above
/// 0.5), opaque white otherwise and on a colour that cannot be converted to sRGB.
Color readableText(const Color& ground);

/// The title shown by the event views: the title, or the translated "（名称未設定）" when it is empty.
QString displayTitle(const EventInfo& event);

/// The clock time of an instant as the views write it: "H:mm".
QString clockText(Instant t, const AppCalendar& calendar);
