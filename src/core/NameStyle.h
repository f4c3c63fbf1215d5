#pragma once

#include <QString>

/// The display form of a calendar name: drops U+FE0F and puts U+FE0E after every character from U+0100 up
/// that is an emoji without default emoji presentation, so such symbols draw as text.
QString nameStyle(const QString& name);
