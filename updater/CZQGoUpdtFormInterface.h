#pragma once

#include "protocol/CZQGoNetFrameSender.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <stdexcept>

// A reply the updater refuses: an unknown or repeated name, a damaged or
// oversized file, a file that cannot be staged.
class TZQGoUpGradeRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
