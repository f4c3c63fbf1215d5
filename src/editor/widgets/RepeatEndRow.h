#pragma once

#include "core/AppCalendar.h"
#include "events/RepeatChoice.h"

#include <QWidget>

class DayButton;
class EditorState;
class NumberStepper;
class QComboBox;
class QLabel;

/// The content of the editor's "繰り返し終了" row: how a rule ends ("なし", "指定回数", "日付で指定"), then the
/// count (1 to 999, "回") or the last day ("まで"). Picking a kind goes through the editor state's rule, which
/// fills in the default count or day; every edit ends in edited().
class RepeatEndRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 999;

    RepeatEndRow(EditorState& state, const AppCalendar& calendar, QWidget* parent = nullptr);

    /// The row is offered for the rules the editor edits: daily to every, never none or an untouched custom one.
    static bool shownFor(RepeatChoice choice);

    /// Shows the draft's end as it now is.
    void sync();

    QComboBox* kindMenu() const { return m_kind; }
    NumberStepper* countStepper() const { return m_count; }
    QLabel* countLabel() const { return m_countLabel; }
    DayButton* untilButton() const { return m_until; }
    QLabel* untilLabel() const { return m_untilLabel; }

Q_SIGNALS:
    void edited();

private:
    EditorState& m_state;
    bool m_syncing = false;
    QComboBox* m_kind = nullptr;
    NumberStepper* m_count = nullptr;
    QLabel* m_countLabel = nullptr;
    DayButton* m_until = nullptr;
    QLabel* m_untilLabel = nullptr;
};
