#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <optional>

/// A person who can be suggested as an attendee: from the contacts, or from the attendees of past events.
struct AttendeeCandidate {
    std::optional<QString> name;
    /// As found, letter case kept.
    QString email;
    /// The reading of the name (family, a space, given); empty for past attendees.
    QString phonetic;

    /// The address in lower case: the identity in lists.
    QString id() const { return email.toLower(); }
    /// The first two characters of the name (else the address) with its spaces taken out.
    QString initials() const
    {
        QString base = name && !name->isEmpty() ? *name : email;
        base.remove(QLatin1Char(' '));
        const QList<uint> points = base.toUcs4();
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()),
                                 std::min<qsizetype>(points.size(), 2));
    }
    bool operator==(const AttendeeCandidate&) const = default;
};
