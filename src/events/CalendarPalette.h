#pragma once

#include <QList>
#include <QString>

/// The sixteen named colours offered when the user picks a calendar's own colour. A list of choices only: a stored
/// calendar colour may be any colour text.
class CalendarPalette {
public:
    struct Choice {
        QString name; ///< localised
        QString hex;  ///< colour text "#RRGGBB"

        bool operator==(const Choice&) const = default;
    };

    /// The choices in the order of the colour sheet.
    static QList<Choice> colors();
};
