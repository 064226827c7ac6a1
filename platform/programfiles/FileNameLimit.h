#pragma once

#include <QtCore/QString>

namespace platform {

// The longest file name the file systems here take: 255 bytes in UTF-8.
class FileNameLimit {
public:
    static constexpr int kMaxBytes = 255;
    // The name cut to the limit from the end of its base; the extension is
    // kept and no surrogate pair is split.
    static QString cut(const QString& name);
};

} // namespace platform
