#pragma once

#include <QString>

class CachedRegex;

/// Removes the prepositions a date or time left behind at either end of a title ('Lunch with Ann at',
/// 'on Friday'), in time linear in the title's length.
QString cleanTitle(const QString& title, const CachedRegex& cleanup);
