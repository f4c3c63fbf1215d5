#pragma once

#include <QFile>
#include <QList>

/// The process's resident size in bytes (0 where /proc cannot be read), for the benchmarks' memory figures.
inline long residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * 4096 : 0;
}
