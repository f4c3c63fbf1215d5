#pragma once

#include <QString>

class QMenu;

/// A menu as the state dump writes it: its entries joined by "｜", a disabled one in brackets, a divider as
/// "-", and " >" after an entry that opens a submenu.
namespace MenuText {

QString entries(const QMenu& menu);

} // namespace MenuText
