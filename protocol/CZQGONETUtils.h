#pragma once

#include "protocol/CZQGONETSERIntegerObject.h"
#include "protocol/CZQGoNetFrameSender.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <optional>

// Builds the common message shapes: a body of one value or a sequence of values.
class TZQGONETUtils {
public:
    // Value types equal the tags.
    static constexpr int ValBoolean = 1;
    static constexpr int ValInteger = 2;
    static constexpr int ValString = 4;

    enum class BuildResult {
        Built,
        NothingToBuild, // a value type or list shape the rules do not build
        NotDecimal,     // an Integer value that is not a decimal number
    };

    static std::shared_ptr<TZQGONETSERIntegerObject> crt_MsgType(qint32 tpval);
    static QList<TZQGONETSERObjectPtr> crt_MsgHead(qint32 hdval);

    // A value object from a text by its value type; null for another type.
    // An Integer text that is not decimal sets *notDecimal.
    static TZQGONETSERObjectPtr crt_Value(const QString& msgval, int valtype, bool* notDecimal);
    // The Boolean rule of the senders: only "0" is false.
    static bool is_TrueText(const QString& text) { return text != QLatin1String("0"); }
    // A decimal 32-bit number, or nullopt.
    static std::optional<qint32> to_Decimal(const QString& text);

    static QByteArray crt_NormMsg(qint32 msgtp, qint32 msghd, const QString& msgval, int valtype,
                                  BuildResult* result = nullptr);
    static QByteArray crt_NormMsg(qint32 msgtp, qint32 msghd, const QStringList& msgval,
                                  const QList<int>& valtype, BuildResult* result = nullptr);
    // Frames a message of the given type, head code and body with a Null attachment.
    static QByteArray crt_Frame(qint32 msgtp, qint32 msghd, TZQGONETSERObjectPtr body);

    static BuildResult do_SendMsg(TZQGoNetFrameSender& sender, qint32 msgtp, qint32 msghd,
                                  const QString& msgval, int valtype);
    static BuildResult do_SendMsg(TZQGoNetFrameSender& sender, qint32 msgtp, qint32 msghd,
                                  const QStringList& msgval, const QList<int>& valtype);
};
