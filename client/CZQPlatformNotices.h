#pragma once

#include <QtCore/QString>

class TZQGOLangDic;

// What the client tells a person in its own words where the language
// dictionary has no text for what happens on this platform.
class TZQPlatformNotices {
public:
    // Why a record file was not written.
    static const QString CannotWriteRecord;

    // After the end of a game: the folder its record went to.
    static QString record_SavedIn(const TZQGOLangDic& d, const QString& file);
    // A record that stays unsaved, with the reason.
    static QString record_NotSaved(const TZQGOLangDic& d, const QString& reason);
    // A lesson room's voice without any sound device, and its system line
    // for a room's HTML pane.
    static QString no_SoundDevice();
    static QString no_SoundDeviceHtml(const TZQGOLangDic& d);
    // A help or web address that no browser opened.
    static QString link_NotOpened(const QString& address);
    // A web pane whose page could not be had; an empty address names none.
    static QString page_NotShown(const QString& address);
};
