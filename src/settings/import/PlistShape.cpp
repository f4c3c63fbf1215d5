/*
 * Judges from the raw bytes whether a property list stays within kMaxNodes and kMaxDepth, before a
 * parser builds anything from it. Bytes that start with bplist are walked object by object from
 * the root named in the trailer; anything else is scanned for tags. In the binary form an object
 * may be referred to many times, so its size is counted anew at each reference, as if the tree
 * were written out. A true result speaks of size and depth only, not of whether the list is well
 * formed.
 */
#include "settings/import/PlistShape.h"

#include <QList>
#include <algorithm>
#include <optional>

namespace {

// The big-endian number of `size` bytes at `at`, or none past the end.
std::optional<quint64> number(const QByteArray& bytes, qint64 at, int size)
{
    if (at < 0 || size < 1 || size > 8 || at + size > bytes.size())
        return std::nullopt;
    // The bytes 01 2C give 300.
    quint64 out = 0;
    for (int i = 0; i < size; ++i)
        out = (out << 8) | static_cast<quint8>(bytes.at(at + i));
    return out;
}

// Holds only a reference, so the bytes must outlive it. children relies on isTameBinary having
// checked the widths, the count and the table's place, and on an object number below count.
struct Binary {
    const QByteArray& bytes;
    int offsetSize = 0;
    int refSize = 0;
    quint64 count = 0;
    quint64 table = 0;

    // The objects an array, set or dictionary refers to; none for other objects; nullopt when unreadable.
    std::optional<QList<quint64>> children(quint64 object) const
    {
        const std::optional<quint64> offset =
            number(bytes, static_cast<qint64>(table + object * offsetSize), offsetSize);
        if (!offset || *offset >= static_cast<quint64>(bytes.size()))
            return std::nullopt;
        qint64 at = static_cast<qint64>(*offset);
        const quint8 marker = static_cast<quint8>(bytes.at(at++));
        // The high half of the marker is the type: A for an array, C for a set, D for a
        // dictionary. The low half is the length, and F there means that an integer with the real
        // length follows.
        const quint8 kind = marker >> 4;
        if (kind != 0xA && kind != 0xC && kind != 0xD)
            return QList<quint64>{};
        quint64 length = marker & 0x0F;
        if (length == 0x0F) {
            const std::optional<quint64> sizeMarker = number(bytes, at, 1);
            if (!sizeMarker || (*sizeMarker >> 4) != 0x1 || (*sizeMarker & 0x0F) > 3)
                return std::nullopt;
            // The bytes DF 11 01 2C describe a dictionary: 11 announces an integer of 2 bytes,
            // whose value is 300. Keys and values both count, so 600 references follow.
            const int width = 1 << (*sizeMarker & 0x0F);
            const std::optional<quint64> value = number(bytes, at + 1, width);
            if (!value)
                return std::nullopt;
            length = *value;
            at += 1 + width;
        }
        const quint64 refs = kind == 0xD ? length * 2 : length;
        // The first test rules out a length so large that doubling it wrapped around. The second
        // divides instead of multiplying for the same reason. Both come before reserve, so a false
        // length cannot ask for more memory than the file's size warrants.
        if (length > static_cast<quint64>(bytes.size()) || refs > static_cast<quint64>(bytes.size() - at) / refSize)
            return std::nullopt;
        QList<quint64> out;
        out.reserve(static_cast<qsizetype>(refs));
        for (quint64 i = 0; i < refs; ++i) {
            const std::optional<quint64> ref = number(bytes, at + static_cast<qint64>(i) * refSize, refSize);
            if (!ref || *ref >= count)
                return std::nullopt;
            out.append(*ref);
        }
        return out;
    }
};

} // namespace

bool PlistShape::isTame(const QByteArray& bytes)
{
    return bytes.startsWith("bplist") ? isTameBinary(bytes) : isTameXml(bytes);
}

bool PlistShape::isTameBinary(const QByteArray& bytes)
{
    constexpr int kTrailer = 32;
    // With this minimum, the reads of the trailer below lie inside the bytes, so their results can
    // be used without a test.
    if (bytes.size() < 8 + kTrailer)
        return false;
    const qint64 tail = bytes.size() - kTrailer;
    Binary list{bytes};
    list.offsetSize = static_cast<int>(*number(bytes, tail + 6, 1));
    list.refSize = static_cast<int>(*number(bytes, tail + 7, 1));
    list.count = *number(bytes, tail + 8, 8);
    const quint64 root = *number(bytes, tail + 16, 8);
    list.table = *number(bytes, tail + 24, 8);
    // The order matters: the count is limited before it is multiplied, and the table's start is
    // compared with the trailer's before the subtraction, which could otherwise wrap. The table
    // has to end where the trailer starts or earlier.
    if (list.offsetSize < 1 || list.offsetSize > 8 || list.refSize < 1 || list.refSize > 8 || root >= list.count ||
        list.count > static_cast<quint64>(kMaxNodes) || list.table > static_cast<quint64>(tail) ||
        list.count * list.offsetSize > static_cast<quint64>(tail) - list.table)
        return false;
    // Depth-first without recursion; each object's expanded size and depth are worked out once. A list that
    // refers back to an object being expanded is a loop.
    enum class State : quint8 { New, Open, Done };
    QList<State> state(static_cast<qsizetype>(list.count), State::New);
    QList<qint64> nodes(static_cast<qsizetype>(list.count), 0);
    QList<int> depth(static_cast<qsizetype>(list.count), 0);
    struct Frame {
        quint64 object;
        QList<quint64> children;
        qsizetype next = 0;
    };
    QList<Frame> stack;
    // Fails for an unreadable object and also when the path from the root gets longer than
    // kMaxDepth.
    const auto open = [&](quint64 object) {
        std::optional<QList<quint64>> children = list.children(object);
        if (!children)
            return false;
        state[object] = State::Open;
        stack.append({object, std::move(*children)});
        return static_cast<int>(stack.size()) <= kMaxDepth;
    };
    if (!open(root))
        return false;
    while (!stack.isEmpty()) {
        Frame& top = stack.last();
        if (top.next < top.children.size()) {
            const quint64 child = top.children.at(top.next++);
            if (state[child] == State::Open)
                return false;
            // open may move the frames in memory, so top must not be used after it. That is why
            // next was advanced beforehand and the loop starts over.
            if (state[child] == State::New && !open(child))
                return false;
            continue;
        }
        qint64 sum = 1;
        int deepest = 0;
        // By now each child is Done, so its totals are final. If an array lists a leaf ten times
        // it counts 11, and one listing that array ten times counts 111. Capping the sum just
        // above the limit keeps it from overflowing.
        for (const quint64 child : std::as_const(top.children)) {
            sum = std::min(sum + nodes[child], kMaxNodes + 1);
            deepest = std::max(deepest, depth[child]);
        }
        // The depth is tested here too, because a finished child is not opened again when it turns
        // up at a deeper place.
        if (sum > kMaxNodes || deepest + 1 > kMaxDepth)
            return false;
        nodes[top.object] = sum;
        depth[top.object] = deepest + 1;
        state[top.object] = State::Done;
        stack.removeLast();
    }
    return true;
}

bool PlistShape::isTameXml(const QByteArray& bytes)
{
    // Tags inside comments or texts count too, which can only refuse more.
    int depth = 0;
    qint64 nodes = 0;
    for (qsizetype at = bytes.indexOf('<'); at >= 0; at = bytes.indexOf('<', at + 1)) {
        const QByteArray head = bytes.mid(at + 1, 7);
        const bool closing = head.startsWith('/');
        const QByteArray name = closing ? head.mid(1) : head;
        const bool container = name.startsWith("array") || name.startsWith("dict");
        // Each opening tag counts as a node, keys included; closing tags, declarations and comment
        // openings do not.
        if (!closing && !head.startsWith('?') && !head.startsWith('!') && ++nodes > kMaxNodes)
            return false;
        if (!container)
            continue;
        if (closing) {
            --depth;
            continue;
        }
        const qsizetype end = bytes.indexOf('>', at);
        // An empty element such as <array/> has no closing tag, so it must not raise the depth.
        if (end > 0 && bytes.at(end - 1) == '/')
            continue;
        if (++depth > kMaxDepth)
            return false;
    }
    return true;
}
