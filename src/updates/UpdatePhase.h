#pragma once

#include <QString>

/// What the update window shows: an offer, a download in progress, the install checks, a failure, or the outcome
/// of a check. Two phases are equal when their kinds and payloads are.
struct UpdatePhase {
    enum class Kind { Downloading, Failed, Offer, Installing, UpToDate, CheckFailed, NotPublished };
    Kind kind = Kind::Offer;
    // Downloading: the fraction done, the bytes received and the bytes expected (0 when the server says none).
    double fraction = 0;
    qint64 received = 0;
    qint64 total = 0;
    // Failed.
    QString headline;
    QString detail;

    static UpdatePhase of(Kind kind) { return UpdatePhase{kind, 0, 0, 0, {}, {}}; }
    static UpdatePhase downloading(double fraction, qint64 received, qint64 total)
    {
        return UpdatePhase{Kind::Downloading, fraction, received, total, {}, {}};
    }
    static UpdatePhase failed(const QString& headline, const QString& detail)
    {
        return UpdatePhase{Kind::Failed, 0, 0, 0, headline, detail};
    }
    bool operator==(const UpdatePhase&) const = default;
};
