/*
 * Reads, rebuilds and checks the small text that vouches for an update archive, and hashes files
 * for comparison with it. parse() fills the fields and keeps the exact signed bytes in signedPart;
 * verify() later runs Ed25519 over those bytes with a raw key such as buildPublicKey() returns. A
 * parsed statement proves nothing by itself: its fields count only after verify() has returned
 * true. Failures come back as an empty result or false, without a reason.
 */
#include "updates/UpdateStatement.h"

#include <QFile>
#include <QList>
#include <memory>
#include <openssl/evp.h>

namespace {

constexpr qsizetype kKeyBytes = 32;
constexpr qsizetype kSignatureBytes = 64;

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// Empty text passes, so the caller checks the length itself, as parse() does with 64.
bool isLowerHex(const QByteArray& text)
{
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The value of "key=value" when `line` is that key's line.
std::optional<QByteArray> field(const QByteArray& line, const char* key)
{
    const QByteArray prefix = QByteArray(key) + '=';
    if (!line.startsWith(prefix))
        return std::nullopt;
    return line.mid(prefix.size());
}

} // namespace

std::optional<UpdateStatement> UpdateStatement::parse(const QByteArray& text)
{
    // Bounds the work spent on text that is not yet verified; exactly 4096 bytes still passes.
    if (text.size() > 4096)
        return std::nullopt;
    QList<QByteArray> lines = text.split('\n');
    // A final line feed makes split() yield an empty last piece. Only one is dropped, so five
    // lines pass with or without it, while an extra blank line leaves six and fails.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() != 5 || lines.at(0) != kFormat)
        return std::nullopt;
    const auto id = field(lines.at(1), "id");
    const auto version = field(lines.at(2), "version");
    const auto sha = field(lines.at(3), "sha256");
    const auto sig = field(lines.at(4), "sig");
    if (!id || !version || !sha || !sig || id->isEmpty() || version->isEmpty() || sha->size() != 64 ||
        !isLowerHex(*sha))
        return std::nullopt;
    // Without this flag Qt would skip invalid characters and decode the rest.
    const auto decoded = QByteArray::fromBase64Encoding(*sig, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kSignatureBytes)
        return std::nullopt;
    UpdateStatement s;
    s.id = QString::fromUtf8(*id);
    s.version = QString::fromUtf8(*version);
    s.sha256Hex = *sha;
    // Built from the raw lines, not from the decoded strings, because fromUtf8() replaces invalid
    // bytes and the signature would then cover different data.
    s.signedPart = lines.mid(0, 4).join('\n') + '\n';
    s.signature = decoded.decoded;
    return s;
}

QByteArray UpdateStatement::body(const QString& id, const QString& version, const QByteArray& sha256Hex)
{
    return kFormat + "\nid=" + id.toUtf8() + "\nversion=" + version.toUtf8() + "\nsha256=" + sha256Hex + '\n';
}

bool UpdateStatement::verify(const QByteArray& publicKey) const
{
    // OpenSSL is told to read kKeyBytes from the pointer, so a shorter key must not get that far.
    // The empty key of a build without one ends here too.
    if (publicKey.size() != kKeyBytes || signature.size() != kSignatureBytes)
        return false;
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.constData()), kKeyBytes));
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so no digest is named and the message is verified in one call.
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(ctx.get(),
                            reinterpret_cast<const unsigned char*>(signature.constData()),
                            size_t(signature.size()),
                            reinterpret_cast<const unsigned char*>(signedPart.constData()),
                            size_t(signedPart.size())) == 1;
}

QByteArray UpdateStatement::sha256File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        return {};
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        // A read error gives an empty result, not the hash of the part read so far.
        if (n < 0)
            return {};
        if (n == 0)
            break;
        if (EVP_DigestUpdate(ctx.get(), buffer.constData(), size_t(n)) != 1)
            return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
}

QByteArray UpdateStatement::buildPublicKey()
{
    const auto decoded = QByteArray::fromBase64Encoding(QByteArrayLiteral(PLENNA_UPDATE_PUBLIC_KEY),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // A key of the wrong length counts as no key, which verify() then refuses.
    return decoded && decoded.decoded.size() == kKeyBytes ? decoded.decoded : QByteArray();
}
