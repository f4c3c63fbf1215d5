/*
 * Connects an editor sheet with the repeat end row, the repeat and alert popovers and the preview
 * of the draft. Changes of the draft arrive in follow, which updates the row and the preview; the
 * popovers write into the draft and refresh the sheet. The first show event starts the preview and
 * any automation. Closing or hiding the sheet leads to letGo, after which follow and the popover
 * functions do nothing.
 */
#include "editor/widgets/RepeatSheetHook.h"

#include "editor/RepeatAutomation.h"
#include "editor/widgets/AlertCustomPopover.h"
#include "editor/widgets/EditorForm.h"
#include "editor/widgets/EditorSheet.h"
#include "editor/widgets/HostedSection.h"
#include "editor/widgets/RepeatCustomPopover.h"
#include "editor/widgets/RepeatEndRow.h"
#include "events/GoogleCalendarBackend.h"
#include "model/AppModel.h"

#include <QComboBox>
#include <QEvent>
#include <QLayout>

namespace {

// One set of values shared by all sheets. It is read when a sheet first appears, so it has to be
// set before that.
RepeatSheetHook::Automation& automation()
{
    static RepeatSheetHook::Automation values;
    return values;
}

} // namespace

void RepeatSheetHook::setAutomation(const Automation& values)
{
    automation() = values;
}

RepeatSheetHook* RepeatSheetHook::attach(EditorSheet& sheet)
{
    // The sheet becomes the QObject parent and deletes the hook, so the caller must not.
    return new RepeatSheetHook(sheet);
}

// The preview is given *m_sink, so the sink has to be initialised before it.
RepeatSheetHook::RepeatSheetHook(EditorSheet& sheet)
    : QObject(&sheet), m_sheet(sheet), m_sink(std::make_unique<RepeatPreview::ModelSink>(sheet.model())),
      m_preview(std::make_unique<RepeatPreview>(*m_sink, false, sheet.previewToken()))
{
    EditorForm* form = sheet.form();
    m_endRow = new RepeatEndRow(sheet.state(), sheet.model().calendar(), form->repeatEndSlot());
    form->repeatEndSlot()->layout()->addWidget(m_endRow);
    connect(m_endRow, &RepeatEndRow::edited, &sheet, &EditorSheet::refresh);
    connect(&sheet, &EditorSheet::draftChanged, this, &RepeatSheetHook::follow);
    connect(&sheet, &EditorSheet::closing, this, &RepeatSheetHook::letGo);
    form->setRepeatPopover([this](QWidget* anchor) { openRepeat(anchor); });
    form->setAlertPopover([this](QWidget* anchor) { openAlert(anchor); });
    sheet.installEventFilter(this);
    addHostedSection();
    // Brings the end row in line with the draft before the sheet is shown; the preview is left
    // out, as m_appeared is still false.
    follow();
}

void RepeatSheetHook::addHostedSection()
{
    // No calendar of this edition is a hosted one, so the section stays out of every sheet.
    AppModel& model = m_sheet.model();
    if (!model.isGoogle(m_sheet.state().draft().calendarID))
        return;
    EditorForm* form = m_sheet.form();
    EditorState& state = m_sheet.state();
    // Both functions refer to the sheet's state, so each call works on the draft as it is then,
    // not on a copy taken here. Writing through them does not itself refresh the sheet.
    HostedSection::Binding extras{[&state] { return state.draft().google; },
                                  [&state](const GoogleExtras& e) { state.draft().google = e; }};
    auto* section = new HostedSection(
        extras,
        GoogleLoadState::idle(),
        model.google() && model.google()->hasAccess(),
        form->recurring(),
        [] {},
        [form](const QString& label, QWidget* content) { return form->row(label, content); });
    form->hostedSection()->addWidget(section);
    form->hostedSection()->parentWidget()->show();
}

void RepeatSheetHook::follow()
{
    if (m_gone)
        return;
    const bool shown = RepeatEndRow::shownFor(m_sheet.state().draft().repeatChoice);
    m_sheet.form()->repeatEndRow()->setVisible(shown);
    m_endRow->sync();
    // Before the first show the preview gets nothing; appeared sends the first update once
    // automation has changed the draft.
    if (m_appeared)
        m_preview->update(m_sheet.state());
}

bool RepeatSheetHook::eventFilter(QObject* watched, QEvent* event)
{
    // m_appeared limits this to the first show, so automation is not applied a second time.
    if (watched == &m_sheet && event->type() == QEvent::Show && !m_appeared)
        appeared();
    // A sheet also leaves the screen when it is destroyed without closing; only the hook's own state is read here.
    if (watched == &m_sheet && event->type() == QEvent::Hide)
        letGo();
    // The hook only watches: the sheet still receives its show and hide events.
    return QObject::eventFilter(watched, event);
}

void RepeatSheetHook::letGo()
{
    // Closing and hiding can both be reported for one sheet; only the first does the work.
    if (m_gone)
        return;
    m_gone = true;
    // A popover closing after this must not reach the sheet, whose state may already be gone.
    for (QWidget* popover : {static_cast<QWidget*>(m_repeatPopover), static_cast<QWidget*>(m_alertPopover)}) {
        if (popover) {
            popover->disconnect(this);
            popover->close();
        }
    }
    m_preview->release();
}

void RepeatSheetHook::appeared()
{
    // Set before the refresh below, so a draft change it reports already counts for the preview.
    m_appeared = true;
    const Automation& values = automation();
    // An empty value leaves the draft as the sheet opened it.
    if (!values.repeat.isEmpty()) {
        RepeatAutomation::applyRepeat(m_sheet.state().draft(), values.repeat);
        m_sheet.refresh();
    }
    m_preview->update(m_sheet.state());
    switch (RepeatAutomation::popover(values.popover)) {
    case RepeatAutomation::Popover::Repeat:
        m_sheet.later(RepeatAutomation::kPopoverDelayMs, [this](EditorSheet& sheet) {
            // The state enters the repeat edit before the popover exists, because the closed()
            // handler in openRepeat asks editRepeat() whether an edit is still to be ended.
            sheet.state().openRepeat();
            sheet.refresh();
            openRepeat(sheet.form()->repeatAnchor());
        });
        break;
    case RepeatAutomation::Popover::Alarm:
        m_sheet.later(RepeatAutomation::kPopoverDelayMs, [this](EditorSheet& sheet) {
            sheet.state().setEditAlarm(true);
            openAlert(sheet.form()->alertMenu());
        });
        break;
    case RepeatAutomation::Popover::None:
        break;
    }
}

void RepeatSheetHook::openRepeat(QWidget* anchor)
{
    if (m_gone)
        return;
    // An earlier popover is closed before the pointer moves on to the new one, so letGo has just
    // one to deal with.
    if (m_repeatPopover)
        m_repeatPopover->close();
    const EventDraft& draft = m_sheet.state().draft();
    auto* popover = new RepeatCustomPopover(draft.repeatFreq, draft.repeatInterval, anchor);
    // The popover deletes itself on closing; nothing here has to free it.
    popover->setAttribute(Qt::WA_DeleteOnClose);
    m_repeatPopover = popover;
    // Each pick goes into the draft at once, so the sheet shows it while the popover is open.
    // "キャンセル" therefore relies on closeRepeat(false) to undo it.
    connect(popover, &RepeatCustomPopover::changed, this, [this](RepeatFreq freq, int interval) {
        m_sheet.state().draft().repeatFreq = freq;
        m_sheet.state().draft().repeatInterval = interval;
        m_sheet.refresh();
    });
    // The popover emits done() before it closes, so the user's answer is handled ahead of the
    // closed() handler, which acts only while editRepeat() still holds.
    connect(popover, &RepeatCustomPopover::done, this, [this](bool confirmed) {
        m_sheet.state().closeRepeat(confirmed);
        m_sheet.refresh();
    });
    // A click outside ends it like "キャンセル": the rule it opened on comes back.
    connect(popover, &ArrowPopover::closed, this, [this] {
        if (m_gone || !m_sheet.state().editRepeat())
            return;
        m_sheet.state().closeRepeat(false);
        m_sheet.refresh();
    });
    popover->showBeside(anchor);
}

// Unlike the repeat popover, this one leaves the draft's alarm alone until done() delivers
// minutes.
void RepeatSheetHook::openAlert(QWidget* anchor)
{
    if (m_gone)
        return;
    if (m_alertPopover)
        m_alertPopover->close();
    const EventDraft& draft = m_sheet.state().draft();
    auto* popover = new AlertCustomPopover(draft.alarmMinutes, draft.isAllDay, anchor);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    m_alertPopover = popover;
    connect(popover, &AlertCustomPopover::done, this, [this](std::optional<int> minutes) {
        // Without a value the draft keeps its alarm. The refresh is left to the closed() handler.
        if (minutes)
            m_sheet.state().draft().alarmMinutes = minutes;
    });
    // Runs however the popover was closed, so the alarm edit also ends when no answer was given.
    connect(popover, &ArrowPopover::closed, this, [this] {
        if (m_gone)
            return;
        m_sheet.state().setEditAlarm(false);
        m_sheet.refresh();
    });
    popover->showBeside(anchor);
}
