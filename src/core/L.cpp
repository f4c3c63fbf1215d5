#include "core/L.h"

#include "core/AppLocale.h"

#include <QDir>
#include <QTranslator>

namespace {

// The tables of the interface language, one per area (":/i18n/<area>_<lang>.qm"); none when the interface is
// Japanese (the keys are the texts). They live as long as the process, since a lookup may come at any time until
// it ends; held through a pointer, so a leak checker sees them as still in use.
const QList<QTranslator*>& tables()
{
    static const QList<QTranslator*>* const translators = [] {
        auto* list = new QList<QTranslator*>;
        if (!AppLocale::isJapanese())
            *list = loadTables(AppLocale::interfaceLanguage());
        return list;
    }();
    return *translators;
}

// The position and length of the next numbered placeholder "%N$@" at or after `from`; -1 when none.
int nextNumbered(const QString& text, int from, int* number, int* length)
{
    for (int i = text.indexOf(QLatin1Char('%'), from); i >= 0; i = text.indexOf(QLatin1Char('%'), i + 1)) {
        int j = i + 1;
        int n = 0;
        while (j < text.size() && text.at(j).isDigit() && text.at(j).unicode() < 128) {
            n = n * 10 + (text.at(j).unicode() - '0');
            ++j;
            if (n > 100000)
                break;
        }
        if (j > i + 1 && j + 1 < text.size() && text.at(j) == QLatin1Char('$') && text.at(j + 1) == QLatin1Char('@')) {
            *number = n;
            *length = j + 2 - i;
            return i;
        }
    }
    return -1;
}

} // namespace

QString fillPlaceholders(const QString& text, const QStringList& args)
{
    if (args.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + 32);
    if (text.contains(QStringLiteral("%1$@"))) {
        // Numbered: every "%i$@" with 1 ≤ i ≤ the number of arguments gets argument i; others stay.
        int pos = 0;
        int number = 0;
        int length = 0;
        for (int at = nextNumbered(text, 0, &number, &length); at >= 0;
             at = nextNumbered(text, pos, &number, &length)) {
            out += QStringView(text).mid(pos, at - pos);
            if (number >= 1 && number <= args.size())
                out += args.at(number - 1);
            else
                out += QStringView(text).mid(at, length);
            pos = at + length;
        }
        out += QStringView(text).mid(pos);
        return out;
    }
    // Successive: each argument fills the next "%@"; extra arguments are ignored, extra placeholders stay.
    int pos = 0;
    for (const QString& arg : args) {
        const int at = text.indexOf(QStringLiteral("%@"), pos);
        if (at < 0)
            break;
        out += QStringView(text).mid(pos, at - pos);
        out += arg;
        pos = at + 2;
    }
    out += QStringView(text).mid(pos);
    return out;
}

QList<QTranslator*> loadTables(const QString& language)
{
    QList<QTranslator*> out;
    const QDir dir(QStringLiteral(":/i18n"));
    const QStringList names = dir.entryList({QStringLiteral("*_") + language + QStringLiteral(".qm")}, QDir::Files);
    for (const QString& name : names) {
        auto* t = new QTranslator;
        if (t->load(dir.filePath(name)))
            out << t;
        else
            delete t;
    }
    return out;
}

QString translate(const QList<QTranslator*>& tables, const QString& key, const char* screen)
{
    const QByteArray utf8 = key.toUtf8();
    // A screen's own wording sits in a table context of that name; each table is asked for it before any is
    // asked for the common wording, so table order never lets another screen's text win.
    if (screen) {
        for (const QTranslator* t : tables) {
            const QString translated = t->translate(screen, utf8.constData());
            if (!translated.isEmpty())
                return translated;
        }
    }
    for (const QTranslator* t : tables) {
        const QString translated = t->translate("Plenna", utf8.constData());
        if (!translated.isEmpty())
            return translated;
    }
    return key;
}

QString L(const QString& key, const QStringList& args)
{
    return fillPlaceholders(translate(tables(), key), args);
}

QString LIn(const char* screen, const QString& key, const QStringList& args)
{
    return fillPlaceholders(translate(tables(), key, screen), args);
}
