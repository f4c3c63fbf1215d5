#pragma once

#include "core/UserError.h"

/// The event sources' own failures, each with its Japanese text.
class SourceError : public UserError {
public:
    enum class Kind { NotWritable, CalendarNotFound, EventNotFound, EndBeforeStart };

    static SourceError notWritable(const QString& calendarTitle);
    static SourceError calendarNotFound();
    static SourceError eventNotFound();
    static SourceError endBeforeStart();

    Kind kind() const { return m_kind; }

private:
    SourceError(Kind kind, const QString& text) : UserError(text), m_kind(kind) {}
    Kind m_kind;
};

/// An error of the calendar store, passed on with the store's own description.
class StoreError : public UserError {
public:
    using UserError::UserError;
};
