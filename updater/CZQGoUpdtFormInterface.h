#pragma once

#include "protocol/CZQGoNetFrameSender.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <stdexcept>
#include <utility>

// A reply the updater refuses: an unknown or repeated name, a damaged or
// oversized file, a file that cannot be staged.
class TZQGoUpGradeRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // With the text the user is shown after "error": what he can take to the
    // server's keepers, such as the file listed wrongly.
    TZQGoUpGradeRefused(const std::string& why, QString shown)
        : std::runtime_error(why), shown(std::move(shown)) {}
    QString shown;
};

// What the updater's actions reach of its window. The receivers throw
// TZQGoUpGradeRefused for what they refuse.
class TZQGoUpdtFormInterface : public TZQGoNetFrameSender {
public:
    virtual void set_LastFileList(const QStringList& fnmlist, const QStringList& fvnlist) = 0;
    virtual void set_ReplaceFile(const QString& fname, const QByteArray& fcont) = 0;
    virtual void to_RecServNotWork(const QString& msg) = 0;
    virtual void opt_Error(int errorcode) = 0;
};
