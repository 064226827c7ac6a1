// File version and desktop shortcut of TZQGoUtils, over the platform stand-ins.
#include "shell/CZQGoUtils.h"

#include "platform/fileversion/FileVersion.h"
#include "platform/shortcut/DesktopShortcut.h"

QString TZQGoUtils::get_FileVersion(const QString& AFileName) {
    return platform::FileVersion::read(AFileName);
}

void TZQGoUtils::create_DesktopShotCut(const QString& titlename, const QString& filename) {
    platform::DesktopShortcut::create(titlename, filename);
}
