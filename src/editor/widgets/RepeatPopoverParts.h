#pragma once

#include <QMargins>
#include <QString>
#include <optional>
#include <utility>

class QBoxLayout;
class QKeyEvent;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

/// The layout the repeat and alert popovers share: a column of rows with 12 points between them inside 18 points
/// of padding, body-sized texts and menus, and the "キャンセル" / "OK" row at the bottom.
namespace RepeatPopoverParts {
inline constexpr QMargins kPadding{18, 18, 18, 18};

QVBoxLayout* column(QWidget* content);
QHBoxLayout* row(QVBoxLayout* column, int spacing);
QLabel* text(const QString& text, QWidget* parent);
/// A menu-style picker kept at its own size.
QComboBox* menu(QWidget* parent);
/// The centred button row; "OK" is at least 70 points wide and looks like the default.
std::pair<QPushButton*, QPushButton*> buttons(QVBoxLayout* column, QWidget* parent);
/// The button a key stands for: Return (or Enter) is "OK", true; Escape is "キャンセル", false; none for others.
std::optional<bool> buttonKey(const QKeyEvent* event);
} // namespace RepeatPopoverParts
