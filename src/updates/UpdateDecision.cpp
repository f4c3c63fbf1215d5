/*
 * Decides, without side effects, what a version check leads to. The launch check may stay silent,
 * while the check the user asked for maps each outcome to a phase to show.
 */
#include "updates/UpdateDecision.h"

#include "updates/UpdatePrompt.h"

UpdateDecision::AtLaunch UpdateDecision::atLaunch(const std::optional<UpdateFeed>& feed,
                                                  const QString& currentVersion,
                                                  const std::optional<QString>& skipped,
                                                  bool autoInstall,
                                                  bool canReplace)
{
    if (!feed || !UpdatePrompt::isNewer(feed->version, currentVersion))
        return AtLaunch::Silent;
    // Skipping covers every version not newer than the skipped one: with 1.3 skipped, a feed that
    // falls back to 1.2 stays silent too.
    if (skipped && !UpdatePrompt::isNewer(feed->version, *skipped))
        return AtLaunch::Silent;
    // Without an archive or a replaceable install, automatic installation falls back to the offer.
    if (autoInstall && feed->zip && canReplace)
        return AtLaunch::PrepareForQuit;
    return AtLaunch::Offer;
}

UpdatePhase::Kind
UpdateDecision::checkNow(const std::optional<UpdateFeed>& feed, bool notPublished, const QString& currentVersion)
{
    // `notPublished` counts only when there is no feed.
    if (feed)
        return UpdatePrompt::isNewer(feed->version, currentVersion) ? UpdatePhase::Kind::Offer
                                                                    : UpdatePhase::Kind::UpToDate;
    return notPublished ? UpdatePhase::Kind::NotPublished : UpdatePhase::Kind::CheckFailed;
}

UpdateFeed UpdateDecision::placeholder(const QString& currentVersion, const std::optional<QUrl>& page)
{
    return UpdateFeed{currentVersion, page, std::nullopt, std::nullopt};
}
