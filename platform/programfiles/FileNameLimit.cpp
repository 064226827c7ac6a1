/*
 * Drops one character at a time and measures the whole name again in UTF-8 until it fits.
 */
#include "platform/programfiles/FileNameLimit.h"

namespace platform {

QString FileNameLimit::cut(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 starts no extension.
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    QString base = dot > 0 ? name.left(dot) : name;
    while (!base.isEmpty() && (base + ext).toUtf8().size() > kMaxBytes)
        base.chop(base.back().isLowSurrogate() && base.size() > 1 ? 2 : 1);
    return base + ext;
}

} // namespace platform
