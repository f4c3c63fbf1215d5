#include "model/L.h"

#include "model/AppLocale.h"

#include <QTranslator>
#include <mutex>

namespace {

// The one table of the interface language; none when the interface is Japanese (the keys are the texts).
const QTranslator* table()
{
    static QTranslator* translator = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        if (AppLocale::isJapanese())
            return;
        auto* t = new QTranslator;
        const QString lang = AppLocale::interfaceLanguage();
        if (t->load(QStringLiteral(":/i18n/plenna_") + lang + QStringLiteral(".qm")))
            translator = t;
        else
            delete t;
    });
    return translator;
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

QString L(const QString& key, const QStringList& args)
{
    QString text = key;
    if (const QTranslator* t = table()) {
        const QString translated = t->translate("Plenna", key.toUtf8().constData());
        if (!translated.isEmpty())
            text = translated;
    }
    return fillPlaceholders(text, args);
}
