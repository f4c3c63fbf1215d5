#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// Which texts the editor offers to open as links: web addresses with a host and mail addresses, never other
/// schemes. Links are kept as the text the user wrote (with "https://" put in front of a bare "www."), so a
/// tooltip shows the letters as typed.
namespace EditorLinks {

/// The link a text names, or none: trimmed, without inner spaces, "http"/"https" with a host or "mailto" with an
/// address.
std::optional<QString> openableURL(const QString& text);

/// The links found in free text, in order of first appearance, each once: scheme links, "www." hosts, bare
/// host names (as http links) and mail addresses (as mailto links).
QStringList links(const QString& text);

} // namespace EditorLinks
