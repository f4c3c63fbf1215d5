/*
 * Builds a popover whose fields write into one AlertCustom value, from which both the preview line
 * and the reported offset are computed. Each field's handler stores its change and then refreshes
 * the preview. Buttons and keys meet in finish(), which reports the answer and closes.
 */
#include "editor/widgets/AlertCustomPopover.h"

#include "core/AppLocale.h"
#include "core/L.h"
#include "editor/widgets/NumberStepper.h"
#include "editor/widgets/RepeatPopoverParts.h"
#include "events/AlarmChoice.h"
#include "kit/widgets/Theme.h"
#include "kit/widgets/UIType.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

// The content widget is created here so that the private constructor can both hand it to the base
// class and use it as parent for the fields.
AlertCustomPopover::AlertCustomPopover(std::optional<int> current, bool allDay, QWidget* parent)
    : AlertCustomPopover(new QWidget, current, allDay, parent)
{
}

AlertCustomPopover::AlertCustomPopover(QWidget* content, std::optional<int> current, bool allDay, QWidget* parent)
    : RepeatSidePopover(content, parent, QStringLiteral("alertPopover"), RepeatPopoverParts::kPadding),
      m_values(current, allDay)
{
    auto* column = RepeatPopoverParts::column(content);

    auto* amountRow = RepeatPopoverParts::row(column, 8);
    m_stepper = new NumberStepper(m_values.amount(), 0, AlertCustom::kMaxAmount, content);
    amountRow->addWidget(m_stepper);
    // The handlers connected from here on call showPreview(), which needs m_preview. That label is
    // created further down, so nothing in between may trigger them.
    connect(m_stepper, &NumberStepper::valueChanged, this, [this](int amount) {
        m_values.setAmount(amount);
        showPreview();
    });
    // An all-day alert counts in days only, so a plain label stands in for the unit menu and
    // m_unitMenu stays null.
    if (allDay) {
        amountRow->addWidget(RepeatPopoverParts::text(AlertCustom::label(AlertCustom::Unit::Day), content));
    } else {
        m_unitMenu = RepeatPopoverParts::menu(content);
        m_unitMenu->setObjectName(QStringLiteral("unitMenu"));
        for (const AlertCustom::Unit u : AlertCustom::units())
            m_unitMenu->addItem(AlertCustom::label(u), int(u));
        m_unitMenu->setCurrentIndex(m_unitMenu->findData(int(m_values.unit())));
        amountRow->addWidget(m_unitMenu);
        // The activated signal comes from the user's choice only, so setting the initial index
        // can't write back. The unit is read from the item's data, which keeps it independent of
        // the menu's order.
        connect(m_unitMenu, &QComboBox::activated, this, [this](int index) {
            if (const auto unit = AlertCustom::unitFromMinutes(m_unitMenu->itemData(index).toInt()))
                m_values.setUnit(*unit);
            showPreview();
        });
    }
    amountRow->addStretch();

    if (allDay) {
        auto* timeRow = RepeatPopoverParts::row(column, 8);
        timeRow->addWidget(RepeatPopoverParts::text(L(QStringLiteral("時刻")), content));
        // The time is passed in before the signal is connected, so filling the field doesn't count
        // as an edit.
        m_time = new QTimeEdit(QTime(m_values.hour(), m_values.minute()), content);
        m_time->setObjectName(QStringLiteral("alertTime"));
        m_time->setDisplayFormat(QStringLiteral("H:mm"));
        m_time->setLocale(QLocale(AppLocale::localeId()));
        m_time->setFont(UIType::body());
        m_time->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        timeRow->addWidget(m_time);
        timeRow->addStretch();
        connect(m_time, &QTimeEdit::timeChanged, this, [this](QTime t) {
            m_values.setTime(t.hour(), t.minute());
            showPreview();
        });
    }

    m_preview = RepeatPopoverParts::text(QString(), content);
    m_preview->setObjectName(QStringLiteral("alertPreview"));
    m_preview->setFont(UIType::note());
    QPalette p = m_preview->palette();
    p.setColor(QPalette::WindowText, Theme::current().secondary);
    m_preview->setPalette(p);
    column->addWidget(m_preview);
    showPreview();

    // The helper returns cancel first and OK second; swapping the two here would reverse the
    // answers.
    std::tie(m_cancel, m_ok) = RepeatPopoverParts::buttons(column, content);
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(m_ok, &QPushButton::clicked, this, [this] { finish(true); });
}

void AlertCustomPopover::showPreview()
{
    // The text comes from m_values, not from the fields, so a handler must store its change before
    // calling this.
    m_preview->setText(AlarmChoice::label(m_values.minutes(), m_values.allDay()));
}

void AlertCustomPopover::finish(bool confirmed)
{
    // A number still being typed counts, as it would after leaving the field.
    m_stepper->commit();
    // An empty optional means cancelled, not "no alert". It is sent before close(), so a listener
    // has the answer by the time the popover closes. The commit above must precede result(), since
    // it can still change the amount.
    Q_EMIT done(confirmed ? std::optional<int>(m_values.result()) : std::nullopt);
    close();
}

void AlertCustomPopover::keyPressEvent(QKeyEvent* event)
{
    // The helper gives true for confirm, false for cancel and nothing for other keys, which go on
    // to the base class.
    if (const std::optional<bool> confirmed = RepeatPopoverParts::buttonKey(event))
        finish(*confirmed);
    else
        ArrowPopover::keyPressEvent(event);
}
