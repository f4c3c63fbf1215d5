/*
 * Supplies the building blocks from which a popover puts together its content. A caller makes the
 * column first and then adds rows from top to bottom; the buttons go last, since each call appends
 * to the end of the column. buttonKey lets the keyboard give the same answers as the two buttons.
 */
#include "editor/widgets/RepeatPopoverParts.h"

#include "core/L.h"
#include "kit/widgets/UIType.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kColumnSpacing = 12;
constexpr int kButtonSpacing = 10;
constexpr int kOkMinWidth = 70;

} // namespace

QVBoxLayout* RepeatPopoverParts::column(QWidget* content)
{
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kColumnSpacing);
    return column;
}

QHBoxLayout* RepeatPopoverParts::row(QVBoxLayout* column, int spacing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    // The row is created without a parent; adding it makes the column its owner.
    column->addLayout(row);
    return row;
}

QLabel* RepeatPopoverParts::text(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(UIType::body());
    return label;
}

QComboBox* RepeatPopoverParts::menu(QWidget* parent)
{
    auto* menu = new QComboBox(parent);
    menu->setFont(UIType::body());
    menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Fixed holds the menu at its size hint, which AdjustToContents derives from its items, so a
    // wide row does not stretch it.
    menu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return menu;
}

std::pair<QPushButton*, QPushButton*> RepeatPopoverParts::buttons(QVBoxLayout* column, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kButtonSpacing);
    auto* cancel = new QPushButton(L(QStringLiteral("キャンセル")), parent);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* ok = new QPushButton(L(QStringLiteral("OK")), parent);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setMinimumWidth(kOkMinWidth);
    for (QPushButton* b : {cancel, ok}) {
        b->setFont(UIType::body());
        // With auto-default off, a button does not become the default by taking the focus; "OK"
        // alone is marked below.
        b->setAutoDefault(false);
    }
    ok->setDefault(true);
    // Equal stretches before and after the buttons keep them centred.
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(ok);
    row->addStretch();
    column->addLayout(row);
    return {cancel, ok};
}

// There are three outcomes, so callers must check for a value first: false is the answer of
// Escape, not the lack of one.
std::optional<bool> RepeatPopoverParts::buttonKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_Escape:
        return false;
    default:
        return std::nullopt;
    }
}
