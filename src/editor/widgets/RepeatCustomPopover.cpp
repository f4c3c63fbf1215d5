/*
 * Builds the frequency menu, the interval stepper and the button row, and reports edits while the
 * popover is open. The frequency is held in m_freq, the interval only in the stepper, and each
 * changed() carries both. Buttons and keys meet in finish, which settles the typed number, reports
 * the answer and closes.
 */
#include "editor/widgets/RepeatCustomPopover.h"

#include "core/L.h"
#include "editor/widgets/NumberStepper.h"
#include "editor/widgets/RepeatPopoverParts.h"
#include "kit/widgets/UIType.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Delegates so that the content widget exists before the base class receives it and can still be
// filled in the constructor below.
RepeatCustomPopover::RepeatCustomPopover(RepeatFreq freq, int interval, QWidget* parent)
    : RepeatCustomPopover(new QWidget, freq, interval, parent)
{
}

RepeatCustomPopover::RepeatCustomPopover(QWidget* content, RepeatFreq freq, int interval, QWidget* parent)
    : RepeatSidePopover(content, parent, QStringLiteral("repeatPopover"), RepeatPopoverParts::kPadding), m_freq(freq)
{
    auto* column = RepeatPopoverParts::column(content);

    auto* freqRow = RepeatPopoverParts::row(column, 8);
    freqRow->addWidget(RepeatPopoverParts::text(L(QStringLiteral("頻度")), content));
    m_freqMenu = RepeatPopoverParts::menu(content);
    m_freqMenu->setObjectName(QStringLiteral("freqMenu"));
    for (const RepeatFreq f : RepeatFreqs::allCases())
        m_freqMenu->addItem(RepeatFreqs::label(f), int(f));
    // Each item carries its enum value as data, so the selection does not depend on the order of
    // the menu.
    m_freqMenu->setCurrentIndex(m_freqMenu->findData(int(freq)));
    freqRow->addWidget(m_freqMenu);
    freqRow->addStretch();

    auto* intervalRow = RepeatPopoverParts::row(column, 8);
    m_stepper = new NumberStepper(interval, kMinInterval, kMaxInterval, content);
    intervalRow->addWidget(m_stepper);
    m_unit = RepeatPopoverParts::text(QString(), content);
    m_unit->setObjectName(QStringLiteral("unitLabel"));
    intervalRow->addWidget(m_unit);
    intervalRow->addStretch();

    // The pair holds "キャンセル" first and "OK" second; both have the same type, so a mix-up would
    // still compile.
    std::tie(m_cancel, m_ok) = RepeatPopoverParts::buttons(column, content);
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(m_ok, &QPushButton::clicked, this, [this] { finish(true); });

    const auto showUnit = [this] { m_unit->setText(L(QStringLiteral("%@ごと"), RepeatFreqs::unit(m_freq))); };
    showUnit();
    // activated() comes from a user's pick only, so the preselection above reports no change.
    connect(m_freqMenu, &QComboBox::activated, this, [this, showUnit](int index) {
        m_freq = RepeatFreq(m_freqMenu->itemData(index).toInt());
        showUnit();
        Q_EMIT changed(m_freq, m_stepper->value());
    });
    connect(m_stepper, &NumberStepper::valueChanged, this, [this](int value) { Q_EMIT changed(m_freq, value); });
}

int RepeatCustomPopover::interval() const
{
    return m_stepper->value();
}

void RepeatCustomPopover::finish(bool confirmed)
{
    // A number still being typed counts, as it would after leaving the field.
    m_stepper->commit();
    // Order matters: the commit may still emit changed(), then done() gives the answer, and only
    // then does the popover close. A listener to closed() can thus rely on done() having been
    // handled.
    Q_EMIT done(confirmed);
    close();
}

void RepeatCustomPopover::keyPressEvent(QKeyEvent* event)
{
    // Tests whether there is an answer, not whether it is true: Escape yields false and still goes
    // to finish, as done(false).
    if (const std::optional<bool> confirmed = RepeatPopoverParts::buttonKey(event))
        finish(*confirmed);
    else
        ArrowPopover::keyPressEvent(event);
}
