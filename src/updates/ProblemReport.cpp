/*
 * Builds the text of a problem report and the web or mail address that carries it. The text() and
 * environmentText() overloads narrow a configuration down to plain strings, so the layout can also
 * be made from given values.
 */
#include "updates/ProblemReport.h"

#include <QFile>
#include <QSysInfo>

namespace {

QString encodedItem(const QString& name, const QString& value)
{
    // The "=" is added after encoding, so "&" or "=" inside a value cannot split the query: "a&b"
    // becomes "a%26b".
    return QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
}

} // namespace

QString ProblemReport::text(const StandardMenus::Config& config)
{
    return text(environmentText(config));
}

QString ProblemReport::text(const QString& environment)
{
    return StandardMenus::L(QStringLiteral("起きたこと・手順:")) + QStringLiteral("\n\n\n") +
           StandardMenus::L(QStringLiteral("お使いの環境:")) + QLatin1Char('\n') + environment + QLatin1Char('\n');
}

QString ProblemReport::environmentText(const StandardMenus::Config& config)
{
    return environmentText(config.appName, config.version, systemName(), machineName());
}

QString ProblemReport::environmentText(const QString& appName,
                                       const QString& version,
                                       const QString& system,
                                       const QString& machine)
{
    return QStringLiteral("アプリ: ") + appName + QLatin1Char(' ') + version + QStringLiteral("\nOS: ") + system +
           QStringLiteral("\nMachine: ") + machine;
}

QString ProblemReport::systemName()
{
    return QSysInfo::prettyProductName() + QStringLiteral(", ") + QSysInfo::kernelType() + QLatin1Char(' ') +
           QSysInfo::kernelVersion();
}

QString ProblemReport::machineName()
{
    QFile file(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // The file's text ends with a line feed, which would break the one-line entry; the read is
    // capped at 256 bytes.
    const QString name = QString::fromUtf8(file.read(256)).trimmed();
    return name.isEmpty() ? QStringLiteral("?") : name;
}

QUrl ProblemReport::webAddress(const QUrl& form, const QString& text)
{
    // The form's own items stay encoded as they are: "?a=1" becomes "?a=1&body=…".
    QString query = form.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        query += QLatin1Char('&');
    query += encodedItem(QStringLiteral("body"), text);
    QUrl out = form;
    // The query is already percent-encoded, so strict mode takes it without repairs. If the
    // address turns out invalid, the caller gets the bare form without the text.
    out.setQuery(query, QUrl::StrictMode);
    return out.isValid() ? out : form;
}

QUrl ProblemReport::mailAddress(const QString& address, const QString& appName, const QString& text)
{
    QUrl out;
    out.setScheme(QStringLiteral("mailto"));
    out.setPath(address);
    out.setQuery(encodedItem(QStringLiteral("subject"), StandardMenus::L(QStringLiteral("%@の不具合の報告"), appName)) +
                     QLatin1Char('&') + encodedItem(QStringLiteral("body"), text),
                 QUrl::StrictMode);
    return out.isValid() ? out : QUrl();
}
