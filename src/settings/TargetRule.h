#pragma once

#include "settings/TargetCandidate.h"
#include "settings/TargetResult.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

/// Turns a stored default (a calendar key or a task-list title, valid on every computer) into exactly one
/// writable calendar or list of this computer, or into the text that tells the user what to fix.
class TargetRule {
public:
    using Display = std::function<QString(const QString&)>;
    using Matches = std::function<QList<TargetCandidate>(const QString&)>;

    /// The set's default wins whenever it is present, even when it matches nothing here. `kind` is the localised
    /// word for the kind of target; `display` names the default in a problem text (an empty function shows the
    /// default itself); `matches` lists the candidates of this computer that the default names.
    static TargetResult resolve(const std::optional<QString>& setDefault,
                                const std::optional<QString>& globalDefault,
                                const QString& kind,
                                const Display& display,
                                const Matches& matches);

    /// The comparison key of a task-list title: the title without emoji, white space, zero-width joiners and
    /// emoji variation selectors, so that a decorated title matches the plain name. Case and width stay; the key is
    /// in NFC, so canonically equivalent titles have equal keys.
    static QString listKey(const QString& title);
};
