#include "settings/UuidText.h"

std::optional<QUuid> UuidText::read(const QString& text)
{
    // QUuid::fromString also takes braces; the files carry only the bare form. The nil id is a valid id here.
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}
