/*
 * Translates Windows program names to Linux ones, and recognises either kind, by walking one
 * constant table that both functions share.
 */
#include "platform/programfiles/ProgramFiles.h"

#include <array>

namespace platform {
namespace {

struct NamePair {
    const char* windowsName;
    const char* linuxName;
};

constexpr std::array kProgramFiles{
    NamePair{"ZQGo.exe", "ZQGo"},
    NamePair{"ZQGoUpGrade.exe", "ZQGoUpGrade"},
    NamePair{"Vantor5M.dll", "libVantor5M.so"},
};

} // namespace

QString ProgramFiles::linuxName(const QString& windowsName) {
    for (const NamePair& pair : kProgramFiles) {
        if (windowsName.compare(QLatin1String(pair.windowsName), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(pair.linuxName);
    }
    return windowsName;
}

bool ProgramFiles::isProgramFile(const QString& name) {
    for (const NamePair& pair : kProgramFiles) {
        // Windows names match in any case, Linux names only exactly: "zqgo.EXE" is a program file,
        // "zqgo" is not.
        if (name.compare(QLatin1String(pair.windowsName), Qt::CaseInsensitive) == 0 ||
            name == QLatin1String(pair.linuxName))
            return true;
    }
    return false;
}

} // namespace platform
