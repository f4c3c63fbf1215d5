#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

/// The text pieces of the settings panes, coloured from the app's colour table and recoloured when the
/// appearance changes.
namespace SettingsText {

enum class Tone { Primary, Secondary, Tertiary, Error };

/// A wrapping label in `font` and the tone's colour.
QLabel* label(const QString& text, const QFont& font, Tone tone);
/// Sets the label's colour to the tone (now and at every change of the appearance).
void setTone(QLabel* label, Tone tone);
/// A one-point line in the separator colour.
QWidget* divider();

} // namespace SettingsText
