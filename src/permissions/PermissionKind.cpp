/*
 * Keeps the fixed lists of kinds and maps a kind to its raw name, its localized texts and its
 * settings anchor. The mappings hold no state; fromRaw() inverts rawValue() by trying allCases(),
 * so a kind added to the enum has to be added to both. The switches name the enumerators without a
 * default and fall through to an empty string for a value outside the enum.
 */
#include "permissions/PermissionKind.h"

#include "core/AppInfo.h"
#include "core/L.h"

QList<PermissionKind> PermissionKinds::allCases()
{
    return {PermissionKind::Calendars, PermissionKind::Reminders, PermissionKind::Contacts};
}

// The order counts: the onboarding steps are numbered in it, calendars as "1." and reminders as
// "2.". Contacts are left out, so a missing address book does not keep ready() false.
QList<PermissionKind> PermissionKinds::needed()
{
    return {PermissionKind::Calendars, PermissionKind::Reminders};
}

QString PermissionKinds::rawValue(PermissionKind k)
{
    switch (k) {
    case PermissionKind::Calendars:
        return QStringLiteral("calendars");
    case PermissionKind::Reminders:
        return QStringLiteral("reminders");
    case PermissionKind::Contacts:
        return QStringLiteral("contacts");
    }
    return {};
}

std::optional<PermissionKind> PermissionKinds::fromRaw(const QString& raw)
{
    // "contacts" matches on the third pass; "Contacts" or an empty text matches nothing and gives
    // none.
    for (PermissionKind k : allCases()) {
        if (rawValue(k) == raw)
            return k;
    }
    return std::nullopt;
}

QString PermissionKinds::title(PermissionKind k)
{
    switch (k) {
    case PermissionKind::Calendars:
        return LIn("heading", QStringLiteral("カレンダー"));
    case PermissionKind::Reminders:
        return L(QStringLiteral("リマインダー"));
    case PermissionKind::Contacts:
        return L(QStringLiteral("連絡先"));
    }
    return {};
}

QString PermissionKinds::purpose(PermissionKind k)
{
    switch (k) {
    case PermissionKind::Calendars:
        return L(QStringLiteral("予定を表示し、予定を追加・編集します。"));
    case PermissionKind::Reminders:
        return L(QStringLiteral("タスクの列に、リマインダーを表示し、追加・完了します。"));
    case PermissionKind::Contacts:
        return L(QStringLiteral("予定に出席者を追加するとき、名前とメールアドレスの候補を表示します。"));
    }
    return {};
}

QString PermissionKinds::privacyAnchor(PermissionKind k)
{
    switch (k) {
    case PermissionKind::Calendars:
        return QStringLiteral("Privacy_Calendars");
    case PermissionKind::Reminders:
        return QStringLiteral("Privacy_Reminders");
    case PermissionKind::Contacts:
        return QStringLiteral("Privacy_Contacts");
    }
    return {};
}

QString PermissionKinds::settingsStep(PermissionKind k)
{
    if (k == PermissionKind::Contacts)
        return L(QStringLiteral("一覧の「%@」をオンにする"), AppInfo::displayName());
    return L(QStringLiteral("一覧の「%@」で、フルアクセスを許可する"), AppInfo::displayName());
}
