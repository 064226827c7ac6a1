/*
 * Puts together the sentences, and one HTML line, with which the client reports a saved record or
 * something that failed on this platform. The functions keep no state and only return text;
 * showing it is left to the caller.
 */
#include "client/CZQPlatformNotices.h"

#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

const QString TZQPlatformNotices::CannotWriteRecord = QStringLiteral("cannot write the record file");

QString TZQPlatformNotices::record_SavedIn(const TZQGOLangDic& d, const QString& file) {
    // absolutePath drops the file name and resolves a relative path against the working directory,
    // so the message names a full folder.
    return d.CAP_SGFSAVE + QStringLiteral(": the record is in the folder ") +
           QDir::toNativeSeparators(QFileInfo(file).absolutePath());
}

QString TZQPlatformNotices::record_NotSaved(const TZQGOLangDic& d, const QString& reason) {
    return d.CAP_SGFSAVE + QStringLiteral(": ") + reason;
}

QString TZQPlatformNotices::no_SoundDevice() {
    return QStringLiteral("No sound device was found: the lesson's voice can be neither heard "
                          "nor sent here.");
}

QString TZQPlatformNotices::no_SoundDeviceHtml(const TZQGOLangDic& d) {
    // Both texts are escaped first, so an ampersand or angle bracket in them shows as typed.
    return TZQGoUtils::get_HtmlSystemTipsString(TZQGoUtils::to_HtmlEscaped(d.CAP_SYSTIPSHEAD),
                                                TZQGoUtils::to_HtmlEscaped(no_SoundDevice()));
}

QString TZQPlatformNotices::link_NotOpened(const QString& address) {
    return QStringLiteral("No web browser could open %1.").arg(address);
}

QString TZQPlatformNotices::page_NotShown(const QString& address) {
    if (address.isEmpty())
        return QStringLiteral("No page is set for this pane.");
    return QStringLiteral("The page %1 could not be shown.").arg(address);
}
