#pragma once

#include "protocol/CZQGONETSERIntegerObject.h"
#include "protocol/CZQGONETSERSequenceObject.h"

#include <QtCore/QByteArrayView>

// One message: type, head (item 0 the head operation code), body and attachment.
// On the wire it is one sequence of these four parts behind a 4-byte length prefix.
class TZQGONETSERMessage {
public:
    static constexpr int StatusBuilt = 1;
    static constexpr int StatusDecoded = 2;
    // Frames carry no more than this behind their prefix.
    static constexpr qint64 MaxFrameLength = 64 * 1024 * 1024;

    TZQGONETSERMessage() = default;
    // The decoder: netBytes is one frame with its prefix; bytes behind it are ignored.
    explicit TZQGONETSERMessage(QByteArrayView netBytes);

    // The frame of this message, or an empty array when a part is missing.
    QByteArray create_NETMessage() const;
    QByteArray create_NETMessage(int& msglength) const;
    // Item 0 of the head, or -1 when there is none that reads as an Integer.
    qint32 get_Head_Operation() const;
    bool is_Decoded() const { return MSG_STATUS == StatusDecoded; }

    std::shared_ptr<TZQGONETSERIntegerObject> MSG_Type;
    TZQGONETSERSequencePtr MSG_Head;
    TZQGONETSERObjectPtr MSG_Body;
    TZQGONETSERObjectPtr MSG_Body_ATTTCH;
    int MSG_STATUS = StatusBuilt;
    int bts_length = 0;
};
