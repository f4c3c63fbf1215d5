#pragma once

#include "updates/UpdateFeed.h"
#include "updates/UpdatePhase.h"

#include <optional>

/// What the two update checks do with a feed they read.
class UpdateDecision {
public:
    enum class AtLaunch {
        /// Nothing newer, or skipped: the launch check stays silent.
        Silent,
        /// Automatic installation: prepare the new copy for the replacement at quit, no window.
        PrepareForQuit,
        /// The update window with the offer.
        Offer,
    };
    /// The launch check's decision. `skipped` is the recorded skipped version, if any.
    static AtLaunch atLaunch(const std::optional<UpdateFeed>& feed,
                             const QString& currentVersion,
                             const std::optional<QString>& skipped,
                             bool autoInstall,
                             bool canReplace);
    /// The phase of the window that the check asked for by the user always shows.
    static UpdatePhase::Kind
    checkNow(const std::optional<UpdateFeed>& feed, bool notPublished, const QString& currentVersion);
    /// The feed that stands in when none could be read: the running version, `page`, nothing else.
    static UpdateFeed placeholder(const QString& currentVersion, const std::optional<QUrl>& page);
};
