#pragma once

#include <QtCore/QString>

namespace platform {

// The one table between the Windows file names the system uses in its texts and
// logic ("Vantor5M.dll") and the files this build installs ("libVantor5M.so").
class ProgramFiles {
public:
    // The Linux file name of a program file; names outside the table (the
    // resource libraries, data files) stay as they are.
    static QString linuxName(const QString& windowsName);
    // True for a program file of the table, by either of its names.
    static bool isProgramFile(const QString& name);
};

} // namespace platform
