/*
 * Publishes an editor's draft to a shared sink as the repeat preview, with a token marking which
 * editor owns it. update() claims, refreshes or empties the preview according to wanted(), and
 * release() gives it up. Ownership passes to whichever editor last published, so each step checks
 * the token first.
 */
#include "editor/RepeatPreview.h"

#include "editor/EditorState.h"
#include "model/AppModel.h"

const std::optional<EventDraft>& RepeatPreview::ModelSink::repeatDraft() const
{
    return m_model.repeatDraft();
}

void RepeatPreview::ModelSink::setRepeatDraft(const std::optional<EventDraft>& draft)
{
    m_model.setRepeatDraft(draft);
}

const std::optional<QUuid>& RepeatPreview::ModelSink::repeatDraftOwner() const
{
    return m_model.repeatDraftOwner();
}

void RepeatPreview::ModelSink::setRepeatDraftOwner(const std::optional<QUuid>& owner)
{
    m_model.setRepeatDraftOwner(owner);
}

bool RepeatPreview::ModelSink::repeatDraftIsNew() const
{
    return m_model.repeatDraftIsNew();
}

void RepeatPreview::ModelSink::setRepeatDraftIsNew(bool isNew)
{
    m_model.setRepeatDraftIsNew(isNew);
}

RepeatPreview::RepeatPreview(Sink& sink, bool prewarm, QUuid token) : m_sink(sink), m_prewarm(prewarm), m_token(token)
{
}

EventDraft RepeatPreview::projection(const EventDraft& draft)
{
    // Fields not copied keep their defaults and so compare equal in update(). A field the ghosts
    // come to depend on must be copied here, or its edits won't republish.
    EventDraft out(draft.title, draft.start, draft.end, draft.isAllDay, draft.calendarID);
    out.location = draft.location;
    out.repeatChoice = draft.repeatChoice;
    out.repeatFreq = draft.repeatFreq;
    out.repeatInterval = draft.repeatInterval;
    out.repeatEnd = draft.repeatEnd;
    return out;
}

bool RepeatPreview::wanted(const EditorState& state)
{
    const RepeatChoice choice = state.draft().repeatChoice;
    if (choice == RepeatChoice::None || choice == RepeatChoice::Custom)
        return false;
    return state.isNew() || state.repeatChanged();
}

void RepeatPreview::update(const EditorState& state)
{
    if (m_prewarm)
        return;
    // An empty owner never equals the token, so an unowned preview is claimed like another
    // editor's.
    const bool mine = m_sink.repeatDraftOwner() == m_token;
    if (!wanted(state)) {
        // The owner stays: only a closing sheet gives the preview up.
        if (mine && m_sink.repeatDraft())
            m_sink.setRepeatDraft(std::nullopt);
        return;
    }
    // The ghosts are computed with the new-event flag, so it is right before the draft is published.
    if (m_sink.repeatDraftIsNew() != state.isNew())
        m_sink.setRepeatDraftIsNew(state.isNew());
    const EventDraft& draft = state.draft();
    if (!mine) {
        // The owner is set before the draft, so anything reacting to the new draft already finds
        // this token.
        m_sink.setRepeatDraftOwner(m_token);
        m_sink.setRepeatDraft(draft);
    } else if (const auto& shown = m_sink.repeatDraft(); !shown || projection(*shown) != projection(draft)) {
        m_sink.setRepeatDraft(draft);
    }
}

void RepeatPreview::release()
{
    // If another editor has taken over since, its draft and token must survive this one closing.
    if (m_prewarm || m_sink.repeatDraftOwner() != m_token)
        return;
    m_sink.setRepeatDraft(std::nullopt);
    m_sink.setRepeatDraftOwner(std::nullopt);
}
