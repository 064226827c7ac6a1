/*
 * Turns received bytes into a tree of objects. decodeSEROBJ checks the outer length and passes
 * exactly one encoding to decodestring, which picks the object by its tag. For a sequence, the
 * content is split into item encodings and decodestring calls itself on each. Only views are
 * passed down, while the finished objects hold their own copies.
 */
#include "protocol/CZQGONETSERCodeUtils.h"

#include "protocol/CZQGONETSERBooleanObject.h"
#include "protocol/CZQGONETSERIntegerObject.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGONETSERSequenceObject.h"
#include "protocol/CZQGONETSERStringObject.h"

namespace {

constexpr qsizetype kHeader = TZQGONETSERObject::HeaderSize;

// The caller must have checked for a full header. The result is widened to 64 bits so that adding
// the header size cannot overflow.
qint64 contentLength(QByteArrayView bytes) {
    return TZQGONETSERObject::readByteLength(bytes.data() + 1);
}

} // namespace

QByteArray TZQGONETSERCodeUtils::transStringToBytes(const QString& bts) {
    return bts.toUtf8();
}

QString TZQGONETSERCodeUtils::transByteToString(QByteArrayView bts) {
    return QString::fromUtf8(bts);
}

TZQGONETSERObjectPtr TZQGONETSERCodeUtils::decodeSEROBJ(QByteArrayView objbyte) {
    if (objbyte.size() <= 4 || objbyte.size() < kHeader)
        return nullptr;
    const qint64 c = contentLength(objbyte);
    if (c < 0 || c + kHeader > objbyte.size())
        return nullptr;
    try {
        // Bytes behind the first object are cut off here, so they are ignored.
        return decodestring(objbyte.first(kHeader + c));
    } catch (const TZQGONETSERDecodeError&) {
        return nullptr;
    }
}

TZQGONETSERObjectPtr TZQGONETSERCodeUtils::decodestring(QByteArrayView objbyte, int depth) {
    if (objbyte.size() < kHeader)
        throw TZQGONETSERDecodeError("object header cut off");
    const qint64 c = contentLength(objbyte);
    if (c < 0 || c + kHeader > objbyte.size())
        throw TZQGONETSERDecodeError("object content cut off");
    const QByteArrayView content = objbyte.sliced(kHeader, c);

    switch (quint8(objbyte[0])) {
    case TZQGONETSERObject::TagNull:
        return std::make_shared<TZQGONETSERNullObject>();
    case TZQGONETSERObject::TagBoolean:
        if (content.isEmpty())
            throw TZQGONETSERDecodeError("boolean without content");
        return std::make_shared<TZQGONETSERBooleanObject>(quint8(content[0]));
    case TZQGONETSERObject::TagInteger:
        if (content.size() < 4)
            throw TZQGONETSERDecodeError("integer shorter than 4 bytes");
        return std::make_shared<TZQGONETSERIntegerObject>(content.data());
    case TZQGONETSERObject::TagString:
        return std::make_shared<TZQGONETSERStringObject>(transByteToString(content),
                                                         content.toByteArray());
    case TZQGONETSERObject::TagSequence: {
        // The outermost object has depth 0, so 64 nested sequences pass and the 65th throws; this
        // bounds the recursion on hostile nesting.
        if (depth >= MaxDepth)
            throw TZQGONETSERDecodeError("sequences nested too deep");
        auto seq = std::make_shared<TZQGONETSERSequenceObject>();
        // An item with an unknown tag comes back null and is still added, so the items after it
        // keep their positions.
        for (QByteArrayView item : splitSEROBJString(content))
            seq->add_Item(decodestring(item, depth + 1));
        return seq;
    }
    default:
        return nullptr;
    }
}

QList<QByteArrayView> TZQGONETSERCodeUtils::splitSEROBJString(QByteArrayView objbyte) {
    QList<QByteArrayView> items;
    if (objbyte.size() <= 4)
        return items;
    qsizetype pos = 0;
    while (pos < objbyte.size()) {
        if (objbyte.size() - pos < kHeader)
            break;
        // For the content 02 00 00 00 04 00 00 00 07 05 00 00 00 00 the first length is 4, giving
        // a 9-byte Integer item; the walk goes on at 9 with a 5-byte Null item and ends at 14.
        const qint64 c = contentLength(objbyte.sliced(pos));
        // A negative length ends the walk like an item that is cut off.
        if (c < 0 || pos + kHeader + c > objbyte.size())
            break;
        items.append(objbyte.sliced(pos, kHeader + c));
        pos += kHeader + c;
    }
    return items;
}
