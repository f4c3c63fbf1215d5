/*
 * Extracts a ZIP archive below an existing folder through libarchive, one entry at a time. For
 * each entry unpack reads the header, checks count, path, type, links and declared size, rewrites
 * permissions and path, and only then writes to disk. isSafePath and isSafeLink judge names purely
 * as text, while the libarchive options set on the writer apply to the real folders. The first
 * failure ends the run, and entries written before it stay where they are.
 */
#include "updates/ArchiveUnpacker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace {

// No update comes near these; an archive past them is refused rather than unpacked without end.
constexpr qint64 kMaxTotalBytes = qint64(4) * 1024 * 1024 * 1024;
constexpr int kMaxEntries = 200'000;

// unique_ptr runs this on every return from unpack, early refusals included; freeing the handle
// also closes it.
struct ReadFree {
    void operator()(archive* a) const { archive_read_free(a); }
};
struct WriteFree {
    void operator()(archive* a) const { archive_write_free(a); }
};

QString errorOf(archive* a)
{
    const char* text = archive_error_string(a);
    // libarchive returns null when it has set no message; the placeholder keeps the reason from
    // being empty.
    return text ? QString::fromUtf8(text) : QStringLiteral("?");
}

} // namespace

bool ArchiveUnpacker::isSafePath(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it would
    // end inside the target.
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return !parts.isEmpty() && !parts.contains(QStringLiteral(".."));
}

bool ArchiveUnpacker::isSafeLink(const QString& name, const QString& linkTarget)
{
    if (linkTarget.isEmpty() || linkTarget.startsWith(QLatin1Char('/')))
        return false;
    // Walk the link's target from the folder that holds the link; it must never climb above the top.
    QStringList path = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A relative link target counts from the link's folder: for "lib/x/a" the walk starts at
    // "lib/x".
    if (!path.isEmpty())
        path.removeLast();
    for (const QString& part : linkTarget.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (path.isEmpty())
                return false;
            // For the link "lib/a", the target "../bin/b" goes up to the top and down to "bin/b",
            // which is accepted. With "../../b" the second ".." finds the path empty and the link
            // is refused.
            path.removeLast();
        } else {
            path << part;
        }
    }
    return true;
}

std::optional<QString> ArchiveUnpacker::unpack(const QString& archivePath, const QString& target)
{
    std::unique_ptr<archive, ReadFree> in(archive_read_new());
    std::unique_ptr<archive, WriteFree> out(archive_write_disk_new());
    if (!in || !out)
        return QStringLiteral("libarchive");
    // Only ZIP without an outer compression filter is enabled, so any other format ends in an
    // error from libarchive.
    archive_read_support_format_zip(in.get());
    archive_read_support_filter_none(in.get());
    // ARCHIVE_EXTRACT_PERM applies an entry's mode without the process umask, so the mask applied
    // to each entry below decides the final permissions.
    archive_write_disk_set_options(out.get(),
                                   ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                       ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_NO_OVERWRITE);
    if (archive_read_open_filename(in.get(), QFile::encodeName(archivePath).constData(), 1 << 16) != ARCHIVE_OK)
        return errorOf(in.get());
    // Entries are written at absolute paths below the target; the target itself is taken without symbolic links,
    // since libarchive refuses to write through any link on the way.
    const QString canonical = QFileInfo(target).canonicalFilePath();
    // The canonical path is empty when the target does not exist; the caller must create the
    // folder first.
    if (canonical.isEmpty())
        return QStringLiteral("no folder: ") + target;
    const QDir root(canonical);
    qint64 total = 0;
    int entries = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        // The entry belongs to the reader and is reused for the next header, so it is not freed
        // here and must not be kept beyond this pass.
        const int r = archive_read_next_header(in.get(), &entry);
        if (r == ARCHIVE_EOF)
            break;
        if (r != ARCHIVE_OK)
            return errorOf(in.get());
        if (++entries > kMaxEntries)
            return QStringLiteral("too many entries");
        // The UTF-8 form is null when the stored name cannot be converted; the raw bytes are then
        // read as UTF-8 instead.
        const QString name = QString::fromUtf8(archive_entry_pathname_utf8(entry) ? archive_entry_pathname_utf8(entry)
                                                                                  : archive_entry_pathname(entry));
        if (!isSafePath(name))
            return QStringLiteral("refused path: ") + name;
        const mode_t type = archive_entry_filetype(entry);
        if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
            return QStringLiteral("refused entry type: ") + name;
        // A hard link can carry the regular file type, so the type test above does not catch it.
        if (archive_entry_hardlink(entry))
            return QStringLiteral("refused hard link: ") + name;
        if (type == AE_IFLNK) {
            const char* link = archive_entry_symlink(entry);
            if (!link || !isSafeLink(name, QString::fromUtf8(link)))
                return QStringLiteral("refused link: ") + name;
        }
        // The size declared in the header is added before any data is copied, so an entry that
        // crosses the limit is refused before it is written.
        total += archive_entry_size(entry);
        if (total > kMaxTotalBytes)
            return QStringLiteral("archive too large");
        // Plain permission bits only: nothing set-user-id or set-group-id comes from an archive.
        archive_entry_set_perm(entry, (archive_entry_perm(entry) & 0755) | (type == AE_IFDIR ? 0700 : 0600));
        // QDir::filePath returns an absolute name unchanged, so this relies on isSafePath having
        // refused such names already.
        archive_entry_set_pathname(entry, QFile::encodeName(root.filePath(name)).constData());
        if (archive_write_header(out.get(), entry) != ARCHIVE_OK)
            return errorOf(out.get());
        if (type == AE_IFREG && archive_entry_size(entry) > 0) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            for (;;) {
                const int d = archive_read_data_block(in.get(), &block, &size, &offset);
                if (d == ARCHIVE_EOF)
                    break;
                if (d != ARCHIVE_OK)
                    return errorOf(in.get());
                // The offset is passed on because blocks of a sparse file need not follow each
                // other directly.
                if (archive_write_data_block(out.get(), block, size, offset) != ARCHIVE_OK)
                    return errorOf(out.get());
            }
        }
        if (archive_write_finish_entry(out.get()) != ARCHIVE_OK)
            return errorOf(out.get());
    }
    // libarchive postpones some folder times and permissions until the close, so errors can still
    // appear here.
    if (archive_write_close(out.get()) != ARCHIVE_OK)
        return errorOf(out.get());
    return std::nullopt;
}
