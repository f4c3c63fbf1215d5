#pragma once

#include <QString>

/// The go-to-date sheet's preview line for its text and the day picked on its grid.
struct DatePreview {
    QString text;
    bool isProblem = false;
};
