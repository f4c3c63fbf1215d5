/*
 * Lays out one row per permission kind and throws all rows away to build them anew whenever the
 * watch reports a change. The constructor sets up the layout, starts the watch and then builds the
 * first rows. No row is updated in place, so a pointer to a row's widget must not be kept across a
 * rebuild.
 */
#include "permissions/widgets/PermissionsSection.h"

#include "core/L.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/ThemeSignal.h"
#include "kit/widgets/UIType.h"
#include "permissions/Permissions.h"
#include "permissions/widgets/PermissionActions.h"
#include "permissions/widgets/PermissionStatusMark.h"
#include "permissions/widgets/PermissionWatch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A labelled row: the label in its column on the left, the content beside it.
QHBoxLayout* labelledRow(const QString& text, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* label = new QLabel(text, parent);
    label->setFont(UIType::body());
    // The same width in each row makes the contents start at one vertical line.
    label->setFixedWidth(PermissionsSection::kLabelWidth);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    row->addWidget(label, 0, Qt::AlignTop);
    return row;
}

} // namespace

PermissionsSection::PermissionsSection(QList<PermissionKind> kinds,
                                       bool showsGuide,
                                       Permissions& permissions,
                                       QWidget* parent)
    : QWidget(parent), m_kinds(std::move(kinds)), m_showsGuide(showsGuide), m_permissions(permissions)
{
    setObjectName(QStringLiteral("permissionsSection"));
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(14);
    // Needs m_rows in place, because the refresh in the watch's constructor may already lead to
    // rebuild(). The section owns the watch as a child; being a plain QObject, it is not among the
    // widgets that rebuild() deletes.
    new PermissionWatch(m_permissions, this, [this] { rebuild(); });
    // The watch redraws only on a signal, so the first rows are built here even when its first
    // refresh changed nothing.
    rebuild();
}

void PermissionsSection::rebuild()
{
    // takeAt() passes ownership of the item to the caller and returns null once the layout is
    // empty, which ends the loop.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // A row is itself a layout. Deleting a layout leaves its widgets alive as children of the
        // section, so they are deleted first; for a stretch, widget() is null and the delete does
        // nothing.
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* inner = l->takeAt(0)) {
                delete inner->widget();
                delete inner;
            }
        }
        delete item->widget();
        delete item;
    }
    // Catches child widgets that no layout item held. Only direct children are listed, since a
    // nested widget is deleted with its parent and would otherwise be deleted twice.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    for (const PermissionKind kind : m_kinds) {
        const PermissionState state = m_permissions.state(kind);
        QHBoxLayout* row = labelledRow(PermissionKinds::title(kind), this);
        auto* content = new QWidget(this);
        content->setObjectName(QStringLiteral("permission:") + PermissionKinds::rawValue(kind));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        column->addWidget(new PermissionStatusMark(state, false, content), 0, Qt::AlignLeft);
        auto* purpose = new QLabel(PermissionKinds::purpose(kind), content);
        purpose->setFont(UIType::note());
        purpose->setWordWrap(true);
        ThemeSignal::tint(purpose, QPalette::WindowText, &Theme::secondary);
        column->addWidget(purpose);
        if (state != PermissionState::Granted) {
            column->addSpacing(2);
            column->addWidget(new PermissionActions(kind, state, Permissions::shared(), content));
        }
        // The stretch gives the content all the width beside the fixed label, which the
        // word-wrapped purpose text needs.
        row->addWidget(content, 1);
        m_rows->addLayout(row);
    }
    if (m_showsGuide) {
        // The empty label still takes up its column, so the button lines up with the contents
        // above.
        QHBoxLayout* row = labelledRow(QString(), this);
        auto* guide = new QPushButton(L(QStringLiteral("手順を見る…")), this);
        guide->setObjectName(QStringLiteral("showGuide"));
        guide->setFont(UIType::body());
        connect(guide, &QPushButton::clicked, this, &PermissionsSection::guideRequested);
        row->addWidget(guide, 0, Qt::AlignLeft);
        row->addStretch(1);
        m_rows->addLayout(row);
    }
}
