#pragma once

#include "kit/widgets/Theme.h"

#include <QString>

class QAbstractButton;
class QFrame;
class QLabel;
class QWidget;

/// The editor's small pieces of look, each following a switch between light and dark while the sheet is open.
namespace EditorLook {

/// The orange of a missing choice and its problem text (the same in both appearances).
inline const QColor kOrange{0xFF, 0x95, 0x00};

/// A wrapping note-sized label in a colour of the table.
QLabel* note(const QString& text, QColor Theme::*colour, QWidget* parent);
/// The same in a fixed colour.
QLabel* note(const QString& text, const QColor& colour, QWidget* parent);
/// A hairline across the sheet in the separator colour.
QFrame* divider(QWidget* parent);
/// Gives a button the icon `name` and its text in a colour of the table.
void tintButton(QAbstractButton* button, const QString& name, QColor Theme::*colour);

} // namespace EditorLook
