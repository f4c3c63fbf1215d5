#pragma once

#include <QString>
#include <optional>

/// Where a new event or task goes: the id of exactly one writable calendar or list, or the reason none can be
/// chosen, ready to show.
class TargetResult {
public:
    enum class Kind { Ok, Problem };

    static TargetResult ok(const QString& id);
    static TargetResult problem(const QString& text);

    Kind kind() const { return m_kind; }
    /// The target's id; none for a problem.
    std::optional<QString> id() const;
    /// The problem text; none for a target.
    std::optional<QString> problem() const;

    bool operator==(const TargetResult&) const = default;

private:
    TargetResult(Kind kind, const QString& text) : m_kind(kind), m_text(text) {}

    Kind m_kind;
    QString m_text;
};
