/*
 * Turns texts and their value types into message objects, wraps them in a frame and hands the
 * frame to a sender. crt_Value converts one text, the crt_NormMsg overloads make a body of one
 * value or a sequence, and crt_Frame adds type, head and attachment. Failures travel back as a
 * BuildResult, and do_SendMsg sends only when that is Built, so a failed build never reaches the
 * sender.
 */
#include "protocol/CZQGONETUtils.h"

#include "protocol/CZQGONETSERBooleanObject.h"
#include "protocol/CZQGONETSERMessage.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGONETSERStringObject.h"

namespace {

// The result pointer is optional; a caller that passes none can tell failure only by the empty
// frame.
void report(TZQGONETUtils::BuildResult* result, TZQGONETUtils::BuildResult value) {
    if (result)
        *result = value;
}

} // namespace

std::shared_ptr<TZQGONETSERIntegerObject> TZQGONETUtils::crt_MsgType(qint32 tpval) {
    return std::make_shared<TZQGONETSERIntegerObject>(tpval);
}

// The head is a sequence with the head code as its single item.
QList<TZQGONETSERObjectPtr> TZQGONETUtils::crt_MsgHead(qint32 hdval) {
    return {std::make_shared<TZQGONETSERIntegerObject>(hdval)};
}

// Blanks around the number are dropped and base 10 is fixed: " 12 " gives 12 and "010" gives 10,
// while "", "12a", "0x10" and "2147483648" (beyond 32 bits) give nullopt.
std::optional<qint32> TZQGONETUtils::to_Decimal(const QString& text) {
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// Sets *notDecimal to true but never clears it, so the caller must start it at false. Null with
// the flag still false means an unknown value type.
TZQGONETSERObjectPtr TZQGONETUtils::crt_Value(const QString& msgval, int valtype,
                                               bool* notDecimal) {
    switch (valtype) {
    case ValBoolean:
        return std::make_shared<TZQGONETSERBooleanObject>(is_TrueText(msgval));
    case ValInteger: {
        const auto value = to_Decimal(msgval);
        if (!value) {
            if (notDecimal)
                *notDecimal = true;
            return nullptr;
        }
        return std::make_shared<TZQGONETSERIntegerObject>(*value);
    }
    case ValString:
        return std::make_shared<TZQGONETSERStringObject>(msgval);
    default:
        return nullptr;
    }
}

QByteArray TZQGONETUtils::crt_Frame(qint32 msgtp, qint32 msghd, TZQGONETSERObjectPtr body) {
    TZQGONETSERMessage msg;
    msg.MSG_Type = crt_MsgType(msgtp);
    msg.MSG_Head = std::make_shared<TZQGONETSERSequenceObject>(crt_MsgHead(msghd));
    msg.MSG_Body = std::move(body);
    msg.MSG_Body_ATTTCH = std::make_shared<TZQGONETSERNullObject>();
    return msg.create_NETMessage();
}

QByteArray TZQGONETUtils::crt_NormMsg(qint32 msgtp, qint32 msghd, const QString& msgval,
                                      int valtype, BuildResult* result) {
    bool notDecimal = false;
    TZQGONETSERObjectPtr body = crt_Value(msgval, valtype, &notDecimal);
    // The flag tells the two reasons for a null body apart.
    if (!body) {
        report(result, notDecimal ? BuildResult::NotDecimal : BuildResult::NothingToBuild);
        return {};
    }
    report(result, BuildResult::Built);
    return crt_Frame(msgtp, msghd, std::move(body));
}

QByteArray TZQGONETUtils::crt_NormMsg(qint32 msgtp, qint32 msghd, const QStringList& msgval,
                                      const QList<int>& valtype, BuildResult* result) {
    // Texts and types are paired by index, so unequal lengths would read past the shorter list.
    if (msgval.isEmpty() || msgval.size() != valtype.size()) {
        report(result, BuildResult::NothingToBuild);
        return {};
    }
    auto body = std::make_shared<TZQGONETSERSequenceObject>();
    for (qsizetype i = 0; i < msgval.size(); ++i) {
        bool notDecimal = false;
        TZQGONETSERObjectPtr item = crt_Value(msgval[i], valtype[i], &notDecimal);
        // One bad number drops the whole message: "5", "x" with types 2, 4 builds Integer 5 and
        // String "x", but with types 2, 2 builds nothing.
        if (notDecimal) {
            report(result, BuildResult::NotDecimal);
            return {};
        }
        if (item) // a position of another value type is left out
            body->add_Item(std::move(item));
    }
    report(result, BuildResult::Built);
    return crt_Frame(msgtp, msghd, std::move(body));
}

TZQGONETUtils::BuildResult TZQGONETUtils::do_SendMsg(TZQGoNetFrameSender& sender, qint32 msgtp,
                                                     qint32 msghd, const QString& msgval,
                                                     int valtype) {
    // Left uninitialized because crt_NormMsg reports a value on every path; a new return path
    // there must report too.
    BuildResult result;
    const QByteArray frame = crt_NormMsg(msgtp, msghd, msgval, valtype, &result);
    if (result == BuildResult::Built)
        sender.net_SendMsg(frame);
    return result;
}

TZQGONETUtils::BuildResult TZQGONETUtils::do_SendMsg(TZQGoNetFrameSender& sender, qint32 msgtp,
                                                     qint32 msghd, const QStringList& msgval,
                                                     const QList<int>& valtype) {
    // Relies on the list form of crt_NormMsg reporting on every path, as above.
    BuildResult result;
    const QByteArray frame = crt_NormMsg(msgtp, msghd, msgval, valtype, &result);
    if (result == BuildResult::Built)
        sender.net_SendMsg(frame);
    return result;
}
