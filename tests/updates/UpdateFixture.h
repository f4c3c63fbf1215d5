/*
 * Builds what an update check needs as input: a zip archive written with libarchive, and a
 * statement that ties an id and a version to the hash of that archive, signed with a key made for
 * this fixture. The order matters: write the archive first, then ask for its statement, because
 * the hash is read from the file. Tests verify against publicKey() of the same fixture, since
 * another instance has another key.
 */
#pragma once

#include "updates/AppInstall.h"
#include "updates/UpdateStatement.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <archive.h>
#include <archive_entry.h>
#include <memory>
#include <openssl/evp.h>

/// Signed update archives made in the test: an Ed25519 key of the test's own, zip archives with chosen entries
/// (links and "../" paths included), and statements signed with the key.
class UpdateFixture {
public:
    // When `link` is set, `content` is not written.
    struct Entry {
        QString name;
        QByteArray content;
        /// A symbolic link to this target when not empty.
        QString link;
    };

    UpdateFixture() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}
    ~UpdateFixture() { EVP_PKEY_free(m_key); }
    // The destructor frees the key, so a copy would free it a second time.
    UpdateFixture(const UpdateFixture&) = delete;
    UpdateFixture& operator=(const UpdateFixture&) = delete;

    QByteArray publicKey() const
    {
        // A raw Ed25519 public key is 32 bytes. `size` carries the room available in and the
        // length written out.
        QByteArray raw(32, '\0');
        size_t size = 32;
        EVP_PKEY_get_raw_public_key(m_key, reinterpret_cast<unsigned char*>(raw.data()), &size);
        return raw;
    }

    QByteArray sign(const QByteArray& body) const
    {
        std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // No digest is named because Ed25519 does its own hashing, and the message must be signed
        // in one call.
        EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_key);
        // An Ed25519 signature is 64 bytes long.
        QByteArray signature(64, '\0');
        size_t size = 64;
        EVP_DigestSign(ctx.get(),
                       reinterpret_cast<unsigned char*>(signature.data()),
                       &size,
                       reinterpret_cast<const unsigned char*>(body.constData()),
                       size_t(body.size()));
        return signature;
    }

    /// The statement for the archive at `zip`.
    QByteArray statement(const QString& zip, const QString& id, const QString& version) const
    {
        const QByteArray body = UpdateStatement::body(id, version, UpdateStatement::sha256File(zip));
        // The signature covers exactly the bytes before "sig=". In Base64 its 64 bytes take 88
        // characters.
        return body + "sig=" + sign(body).toBase64() + '\n';
    }

    /// Entries of an install folder "Plenna/" for `id` at `version`.
    static QList<Entry> install(const QString& id, const QString& version)
    {
        // The link is relative to Plenna/lib, so it leads to Plenna/bin/plenna and stays inside
        // the install folder.
        return {
            {QStringLiteral("Plenna/app-info.json"), AppInstall::infoJson({id, QStringLiteral("Plenna"), version}), {}},
            {QStringLiteral("Plenna/bin/plenna"), QByteArray("#!/bin/sh\n"), {}},
            {QStringLiteral("Plenna/lib/link"), {}, QStringLiteral("../bin/plenna")}};
    }

    // Names and link targets go in exactly as given, so an archive can hold paths that lead out of
    // its folder.
    static void writeZip(const QString& path, const QList<Entry>& entries)
    {
        archive* a = archive_write_new();
        archive_write_set_format_zip(a);
        archive_write_open_filename(a, QFile::encodeName(path).constData());
        for (const Entry& e : entries) {
            archive_entry* entry = archive_entry_new();
            archive_entry_set_pathname(entry, e.name.toUtf8().constData());
            if (!e.link.isEmpty()) {
                archive_entry_set_filetype(entry, AE_IFLNK);
                archive_entry_set_symlink(entry, e.link.toUtf8().constData());
                archive_entry_set_perm(entry, 0777);
                // A link is complete with its header, which carries the target; no data follows.
                archive_write_header(a, entry);
            } else {
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_perm(entry, 0755);
                // The size has to be set before the header is written, as the header describes the
                // data that follows it.
                archive_entry_set_size(entry, e.content.size());
                archive_write_header(a, entry);
                archive_write_data(a, e.content.constData(), size_t(e.content.size()));
            }
            archive_entry_free(entry);
        }
        // Closing writes the zip's central directory, so the file cannot be read as an archive
        // before this.
        archive_write_close(a);
        archive_write_free(a);
    }

    // Replaces earlier content. The folder must already exist, because a path that cannot be
    // opened is passed over without a message.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

private:
    EVP_PKEY* m_key;
};
