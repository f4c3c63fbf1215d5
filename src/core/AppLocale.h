#pragma once

#include <QString>
#include <QStringList>

class AppCalendar;
class Instant;

/// The interface language and what follows from it, fixed for the life of the process.
class AppLocale {
public:
    /// The languages a table ships for; the first is the one the keys are written in.
    static QStringList availableLanguages();
    /// The interface language: the first of the user's languages that a table exists for, else Japanese.
    static QString interfaceLanguage();
    static bool isJapanese();
    /// ICU locale id for date texts: "ja_JP" with the Japanese interface, else the user's own locale.
    static QString localeId();
    /// "〜" with the Japanese interface, else "–".
    static QString rangeDash();
    /// Whether the quick input reads Japanese (else English).
    static bool parsesJapanese();

    /// Heading of a month: "2026年9月", or the locale's "yMMMM".
    static QString monthTitle(Instant date, const AppCalendar& calendar);
    /// Name of month n (1–12); n outside the names gives n in decimal.
    static QString monthName(int n, bool shortName = false);

    /// The pure choice behind interfaceLanguage(): the first preferred language that starts with one of the
    /// available ones; the first available when none does.
    static QString chooseLanguage(const QStringList& preferred, const QStringList& available);
};
