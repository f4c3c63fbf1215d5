/*
 * Edits the repeat end stored in the editor state's draft, of which the row keeps no copy. A
 * user's pick is written to the draft, sync reads the draft back into the controls, and edited()
 * follows. sync also decides whether the count or the day is visible, so a change made to the
 * draft elsewhere needs a call to it.
 */
#include "editor/widgets/RepeatEndRow.h"

#include "core/L.h"
#include "editor/EditorState.h"
#include "editor/widgets/DayButton.h"
#include "editor/widgets/NumberStepper.h"
#include "editor/widgets/RepeatPopoverParts.h"
#include "kit/widgets/UIType.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

RepeatEndRow::RepeatEndRow(EditorState& state, const AppCalendar& calendar, QWidget* parent)
    : QWidget(parent), m_state(state)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_kind = RepeatPopoverParts::menu(this);
    m_kind->setObjectName(QStringLiteral("repeatEndMenu"));
    m_kind->addItem(L(QStringLiteral("なし")), int(RepeatEnd::Kind::Never));
    m_kind->addItem(L(QStringLiteral("指定回数")), int(RepeatEnd::Kind::Count));
    m_kind->addItem(L(QStringLiteral("日付で指定")), int(RepeatEnd::Kind::Until));
    row->addWidget(m_kind);

    m_count = new NumberStepper(kMinCount, kMinCount, kMaxCount, this);
    m_count->setObjectName(QStringLiteral("repeatCount"));
    row->addWidget(m_count);
    m_countLabel = RepeatPopoverParts::text(L(QStringLiteral("回")), this);
    row->addWidget(m_countLabel);

    m_until = new DayButton(calendar, this);
    m_until->setObjectName(QStringLiteral("repeatUntil"));
    row->addWidget(m_until);
    m_untilLabel = RepeatPopoverParts::text(L(QStringLiteral("まで")), this);
    row->addWidget(m_untilLabel);
    row->addStretch();

    // The path shared by all three controls. Signals raised while sync fills them are dropped, or
    // they would be written back as edits. edited() comes last, when draft and controls agree.
    const auto edit = [this](const std::function<void()>& change) {
        if (m_syncing)
            return;
        change();
        sync();
        Q_EMIT edited();
    };
    connect(m_kind, &QComboBox::activated, this, [this, edit](int index) {
        edit([&] { m_state.setRepeatEnd(RepeatEnd::Kind(m_kind->itemData(index).toInt())); });
    });
    // Count and day replace the draft's end directly; only a change of kind goes through
    // setRepeatEnd.
    connect(m_count, &NumberStepper::valueChanged, this, [this, edit](int n) {
        edit([&] { m_state.draft().repeatEnd = RepeatEnd::after(n); });
    });
    connect(m_until, &DayButton::picked, this, [this, edit](Instant day) {
        edit([&] { m_state.draft().repeatEnd = RepeatEnd::upTo(day); });
    });
    sync();
}

bool RepeatEndRow::shownFor(RepeatChoice choice)
{
    return choice != RepeatChoice::None && choice != RepeatChoice::Custom;
}

void RepeatEndRow::sync()
{
    // Stays set until every control is filled; a return in between would leave the row deaf to the
    // user.
    m_syncing = true;
    const RepeatEnd& end = m_state.draft().repeatEnd;
    m_kind->setCurrentIndex(m_kind->findData(int(end.kind)));
    const bool count = end.kind == RepeatEnd::Kind::Count;
    const bool until = end.kind == RepeatEnd::Kind::Until;
    // Only the control in use takes a value; the other keeps its last one while hidden. The
    // stepper does not clamp here, so a draft count of 1200 is shown as it is until the user edits
    // it.
    if (count)
        m_count->setValue(end.count);
    if (until)
        m_until->setDate(end.until);
    m_count->setVisible(count);
    m_countLabel->setVisible(count);
    m_until->setVisible(until);
    m_untilLabel->setVisible(until);
    m_syncing = false;
}
