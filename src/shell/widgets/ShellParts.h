#pragma once

#include "core/Color.h"

#include <QColor>
#include <functional>

class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QObject;
class QWidget;

/// Small pieces that the sidebar and its sheets share.
namespace ShellParts {

QColor toQColor(const Color& color);
/// A standard horizontal divider line, 1 point high, in the separator colour.
QFrame* dividerLine(QWidget* parent);
/// A note-sized explanation or caption in the secondary colour, wrapped at the width it is given.
QLabel* noteLabel(const QString& text, QWidget* parent);
/// A sheet's bottom row: its default "完了" button at the right, which closes the sheet.
QHBoxLayout* doneRow(QDialog* sheet);

/// Runs `rebuild` once on the next turn of the event loop, however often it is asked for before then: a model
/// change can arrive inside an event of a widget that the rebuild replaces.
class LaterRebuild {
public:
    LaterRebuild(QObject* owner, std::function<void()> rebuild);
    void request();

private:
    QObject* m_owner;
    std::function<void()> m_rebuild;
    bool m_pending = false;
};

} // namespace ShellParts
