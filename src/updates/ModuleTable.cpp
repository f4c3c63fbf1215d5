/*
 * Reads translations from a Qt message file in the resources. The file is loaded once, at the
 * first lookup, and its result is kept for the rest of the process.
 */
#include "updates/ModuleTable.h"

#include "core/AppLocale.h"

#include <QTranslator>
#include <mutex>

std::optional<QString> ModuleTable::lookup(const char* context, const QString& key)
{
    static QTranslator* translator = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        if (AppLocale::isJapanese())
            return;
        // `translator` is set only after a successful load, so a language without a file gives no
        // translations.
        auto* t = new QTranslator;
        if (t->load(QStringLiteral(":/i18n/updates_") + AppLocale::interfaceLanguage() + QStringLiteral(".qm")))
            translator = t;
        else
            delete t;
    });
    if (!translator)
        return std::nullopt;
    const QString translated = translator->translate(context, key.toUtf8().constData());
    if (translated.isEmpty())
        return std::nullopt;
    return translated;
}
