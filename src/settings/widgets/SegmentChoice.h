#pragma once

#include <QWidget>
#include <functional>

class QButtonGroup;

/// A segmented control: one checkable segment per entry, at its natural size. Shows the index it is given and
/// reports the user's picks.
class SegmentChoice : public QWidget {
    Q_OBJECT
public:
    SegmentChoice(const QStringList& labels, std::function<void(int)> pick, QWidget* parent = nullptr);

    void select(int index);
    int selected() const;
    QButtonGroup* group() const { return m_group; }

private:
    QButtonGroup* m_group;
};
