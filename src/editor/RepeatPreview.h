#pragma once

#include "events/EventDraft.h"

#include <QUuid>
#include <optional>

class AppModel;
class EditorState;

/// One editor's share of the live repeat preview: the model holds one draft whose ghost occurrences the calendar
/// views draw, and the sheet that last wanted a preview owns it. A sheet republishes only when the part of its
/// draft the ghosts show changed, empties the preview while its draft wants none, and releases it when it closes;
/// another sheet's preview is never touched. A prewarm sheet does nothing at all.
class RepeatPreview {
public:
    /// Where the preview lives: the model's three fields.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual const std::optional<EventDraft>& repeatDraft() const = 0;
        virtual void setRepeatDraft(const std::optional<EventDraft>& draft) = 0;
        virtual const std::optional<QUuid>& repeatDraftOwner() const = 0;
        virtual void setRepeatDraftOwner(const std::optional<QUuid>& owner) = 0;
        virtual bool repeatDraftIsNew() const = 0;
        virtual void setRepeatDraftIsNew(bool isNew) = 0;
    };

    /// The application model as the sink.
    class ModelSink : public Sink {
    public:
        explicit ModelSink(AppModel& model) : m_model(model) {}
        const std::optional<EventDraft>& repeatDraft() const override;
        void setRepeatDraft(const std::optional<EventDraft>& draft) override;
        const std::optional<QUuid>& repeatDraftOwner() const override;
        void setRepeatDraftOwner(const std::optional<QUuid>& owner) override;
        bool repeatDraftIsNew() const override;
        void setRepeatDraftIsNew(bool isNew) override;

    private:
        AppModel& m_model;
    };

    RepeatPreview(Sink& sink, bool prewarm, QUuid token = QUuid::createUuid());

    const QUuid& token() const { return m_token; }

    /// The fields the ghosts show (title, times, all-day, calendar, place and the rule); the rest at the defaults
    /// of a new draft, so notes, alerts, availability, the link and hosted extras never republish.
    static EventDraft projection(const EventDraft& draft);
    /// A repeating rule the editor edits, on a new event or a changed recurrence.
    static bool wanted(const EditorState& state);

    /// After every change of the draft and when the sheet comes on screen.
    void update(const EditorState& state);
    /// When the sheet leaves the screen.
    void release();

private:
    Sink& m_sink;
    bool m_prewarm;
    QUuid m_token;
};
