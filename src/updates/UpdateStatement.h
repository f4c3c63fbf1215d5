#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

/// The signed statement that travels beside an update archive ("<archive>.sig"): which app, which version and
/// the archive's SHA-256, signed with Ed25519 by the maker's release key. Nothing of an archive is unpacked before
/// its statement checks out against the public key built into the app.
///
///     plenna-update 1
///     id=<app id>
///     version=<version>
///     sha256=<64 lower-case hex digits>
///     sig=<base64 of the Ed25519 signature over the four lines above, line feeds included>
struct UpdateStatement {
    static inline const QByteArray kFormat = QByteArrayLiteral("plenna-update 1");

    QString id;
    QString version;
    QByteArray sha256Hex;
    /// The four signed lines, as they stand in the file.
    QByteArray signedPart;
    QByteArray signature;

    /// Reads a statement strictly; anything malformed gives none.
    static std::optional<UpdateStatement> parse(const QByteArray& text);
    /// The statement's text for `id`, `version` and `sha256Hex`, without its signature line.
    static QByteArray body(const QString& id, const QString& version, const QByteArray& sha256Hex);
    /// Whether the signature holds for `publicKey` (a raw 32-byte Ed25519 key).
    bool verify(const QByteArray& publicKey) const;

    /// The SHA-256 of the file at `path` in lower-case hex, read in pieces; empty when it cannot be read.
    static QByteArray sha256File(const QString& path);
    /// The public key this build trusts; empty when the build has none.
    static QByteArray buildPublicKey();
};
