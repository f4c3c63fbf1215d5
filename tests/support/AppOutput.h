#pragma once

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

/// One run of the built app in automation mode, as the scripts and the test harness start it: what it printed
/// and how it ended.
class AppOutput {
public:
    int exitCode = -1;
    /// Everything it printed, as printed.
    QString text;
    /// The printed lines, without the empty ones.
    QStringList lines;

    /// Runs the app with the demo data, in Japanese in Tokyo, with no start-up delay, its settings and runtime
    /// files in `dir`, and `vars` on top (the scene variables, or any of the above replaced).
    static AppOutput run(const QTemporaryDir& dir, const QMap<QString, QString>& vars)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        env.insert(QStringLiteral("PLENNA_DELAY"), QStringLiteral("0"));
        // The texts and times the tests expect are those of the Japanese interface in Tokyo.
        env.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Tokyo"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
        for (auto it = vars.begin(); it != vars.end(); ++it)
            env.insert(it.key(), it.value());
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(PLENNA_BINARY_DIR "/src/app/plenna"), {});
        AppOutput out;
        if (!process.waitForFinished(60'000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the app did not end";
            return out;
        }
        out.exitCode = process.exitCode();
        out.text = QString::fromUtf8(process.readAllStandardOutput());
        out.lines = out.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return out;
    }

    bool has(const QString& line) const { return lines.contains(line); }
    /// The first line that starts with `prefix`; empty when none does.
    QString startingWith(const QString& prefix) const
    {
        const QStringList all = allStartingWith(prefix);
        return all.isEmpty() ? QString() : all.first();
    }
    QStringList allStartingWith(const QString& prefix) const
    {
        QStringList out;
        for (const QString& l : lines) {
            if (l.startsWith(prefix))
                out << l;
        }
        return out;
    }
};
