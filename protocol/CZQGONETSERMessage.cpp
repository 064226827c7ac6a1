/*
 * Converts between a network frame and the four parts of a message. Decoding fills the parts only
 * after every check has passed, so a rejected frame leaves them null and the status short of
 * decoded.
 */
#include "protocol/CZQGONETSERMessage.h"

#include "protocol/CZQGONETSERCodeUtils.h"

TZQGONETSERMessage::TZQGONETSERMessage(QByteArrayView netBytes) {
    // Nine bytes are the 4-byte prefix plus the 5-byte header of the outer sequence.
    if (netBytes.size() < 9)
        return;
    const qint64 length = TZQGONETSERObject::readByteLength(netBytes.data());
    if (length < 5 || length > MaxFrameLength || length + 4 > netBytes.size())
        return;
    auto outer = std::dynamic_pointer_cast<TZQGONETSERSequenceObject>(
        TZQGONETSERCodeUtils::decodeSEROBJ(netBytes.sliced(4, length)));
    if (!outer || outer->count() < 4)
        return;
    // A type that is no Integer or a head that is no Sequence cannot be routed.
    auto type = std::dynamic_pointer_cast<TZQGONETSERIntegerObject>(outer->item(0));
    auto head = std::dynamic_pointer_cast<TZQGONETSERSequenceObject>(outer->item(1));
    if (!type || !head)
        return;
    MSG_Type = std::move(type);
    MSG_Head = std::move(head);
    MSG_Body = outer->item(2);
    MSG_Body_ATTTCH = outer->item(3);
    MSG_STATUS = StatusDecoded;
}

QByteArray TZQGONETSERMessage::create_NETMessage() const {
    if (!MSG_Type || !MSG_Head || !MSG_Body || !MSG_Body_ATTTCH)
        return {};
    const TZQGONETSERSequenceObject whole({MSG_Type, MSG_Head, MSG_Body, MSG_Body_ATTTCH});
    QByteArray frame;
    frame.reserve(4 + whole.encoded_Size());
    // The prefix does not count itself: an Integer type (9), a head with one Integer (14) and two
    // Nulls (5 each) make 33 content bytes, a prefix of 38 and a frame of 42.
    frame.append(TZQGONETSERObject::writeByteLength(qint32(whole.encoded_Size())));
    whole.append_Encoded(frame);
    return frame;
}

QByteArray TZQGONETSERMessage::create_NETMessage(int& msglength) const {
    QByteArray frame = create_NETMessage();
    msglength = int(frame.size());
    return frame;
}

qint32 TZQGONETSERMessage::get_Head_Operation() const {
    if (!MSG_Head)
        return -1;
    // An empty head yields a null item, which the cast passes on as null.
    auto code = std::dynamic_pointer_cast<TZQGONETSERIntegerObject>(MSG_Head->item(0));
    return code ? code->get_Value() : -1;
}
