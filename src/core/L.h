#pragma once

#include <QString>
#include <QStringList>

/// The text to show for a Japanese key: its translation in the interface language (the key itself when the
/// interface is Japanese or the table has no entry), with "%@" placeholders filled in order, or numbered
/// "%1$@" placeholders where the looked-up text has them. Placeholders are filled in one pass, so text that an
/// argument brings in is never filled again. Callers turn numbers into texts before passing them.
QString L(const QString& key, const QStringList& args = {});

template <typename... Args> QString L(const QString& key, const QString& first, const Args&... rest)
{
    return L(key, QStringList{first, QString(rest)...});
}

/// L() for a key that one screen words differently from the rest ("通知" is the settings tab "Notifications"
/// but the notice list's "Notices"): the table entry made for `screen` where one exists, else the common one.
/// Japanese needs no such telling apart, since the key is the text.
QString LIn(const char* screen, const QString& key, const QStringList& args = {});

template <typename... Args>
QString LIn(const char* screen, const QString& key, const QString& first, const Args&... rest)
{
    return LIn(screen, key, QStringList{first, QString(rest)...});
}

class QTranslator;

/// The translation tables shipped for a language (every area's), and a lookup in them: the key itself when no
/// table has it. L() uses the tables of the interface language.
QList<QTranslator*> loadTables(const QString& language);
QString translate(const QList<QTranslator*>& tables, const QString& key, const char* screen = nullptr);

/// Fills placeholders of an already looked-up text; L() without the table lookup.
QString fillPlaceholders(const QString& text, const QStringList& args);
