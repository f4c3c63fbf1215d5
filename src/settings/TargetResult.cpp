/*
 * One text field holds either the id or the problem; the kind decides which accessor returns it,
 * and the other gives none.
 */
#include "settings/TargetResult.h"

TargetResult TargetResult::ok(const QString& id)
{
    return TargetResult(Kind::Ok, id);
}

TargetResult TargetResult::problem(const QString& text)
{
    return TargetResult(Kind::Problem, text);
}

std::optional<QString> TargetResult::id() const
{
    if (m_kind == Kind::Ok)
        return m_text;
    return std::nullopt;
}

std::optional<QString> TargetResult::problem() const
{
    if (m_kind == Kind::Problem)
        return m_text;
    return std::nullopt;
}
