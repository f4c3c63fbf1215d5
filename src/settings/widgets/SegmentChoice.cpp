/*
 * Lays out checkable buttons in a row and lets a QButtonGroup, exclusive by default, keep at most
 * one checked. Button ids are the label positions, used alike by select(), selected() and the pick
 * callback.
 */
#include "settings/widgets/SegmentChoice.h"

#include "kit/widgets/UIType.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

SegmentChoice::SegmentChoice(const QStringList& labels, std::function<void(int)> pick, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto* segment = new QToolButton;
        segment->setText(labels[i]);
        segment->setFont(UIType::body());
        segment->setCheckable(true);
        segment->setMinimumWidth(64);
        m_group->addButton(segment, i);
        row->addWidget(segment);
    }
    // idClicked reports user clicks only, so select() does not call pick.
    connect(m_group, &QButtonGroup::idClicked, this, [pick = std::move(pick)](int id) { pick(id); });
}

// An index without a segment leaves the selection as it is.
void SegmentChoice::select(int index)
{
    if (QAbstractButton* b = m_group->button(index))
        b->setChecked(true);
}

// Gives -1 while no segment is checked.
int SegmentChoice::selected() const
{
    return m_group->checkedId();
}
