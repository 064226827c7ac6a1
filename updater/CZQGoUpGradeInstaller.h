#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// Puts downloaded files into the program folder without ever leaving it mixed:
// every file is inflated into a staging folder inside the program folder and
// checked; only when all have arrived is a journal written and are the files
// renamed into place. A journal left by a commit that was cut short is rolled
// forward at the next start; a staging folder without one is discarded.
// Failures throw TZQGoUpGradeRefused.
class TZQGoUpGradeInstaller {
public:
    static constexpr qsizetype MaxFiles = 4096;
    static constexpr int MaxNameLength = 1024; // characters of a whole name
    static constexpr int MaxPartBytes = 255;   // bytes of one folder or file name
    static constexpr int MaxDepth = 32;
    static constexpr qint64 MaxFileSize = 512LL * 1024 * 1024;
    // Past RatioFreeBytes a file may inflate to at most MaxInflateRatio times
    // its compressed size (a real file stays far below; deflate reaches about
    // 1000 to 1 on runs of one byte, which is what an inflate bomb is made of).
    static constexpr qint64 MaxInflateRatio = 200;
    static constexpr qint64 RatioFreeBytes = 4LL * 1024 * 1024;
    static constexpr const char* StagingFolder = ".ZQGoUpGrade.staging";
    static constexpr const char* BackupName = "ZQGoUpGrade.bak";

    // programFolder ends with a separator.
    explicit TZQGoUpGradeInstaller(QString programFolder);
    ~TZQGoUpGradeInstaller();
    TZQGoUpGradeInstaller(const TZQGoUpGradeInstaller&) = delete;
    TZQGoUpGradeInstaller& operator=(const TZQGoUpGradeInstaller&) = delete;

    // A name relative to the program folder that stays inside it.
    static bool is_SafeName(const QString& name);
    // The installed file a listed or received name stands for (the updater's own
    // names give the backup), or empty for a refused name.
    static QString get_TargetName(const QString& name);

    // Completes or discards what an earlier run left behind. False when the
    // program folder cannot be opened or the journal cannot be carried out.
    bool recover();
    // The version text of the installed file a listed name compares with;
    // nullopt when the file is not there. The backup compares with the updater.
    std::optional<QString> get_InstalledVersion(const QString& name) const;

    // A new staging set for these names (refused names throw) and their versions.
    void begin(const QStringList& names, const QStringList& versions);
    // The most a reply of that many compressed bytes may inflate to.
    static qint64 get_InflateCap(qint64 compressedBytes);
    // Inflates and checks one reply, then writes it into the staging folder;
    // a reply over its cap is refused before anything is written.
    void stage(const QString& name, QByteArrayView compressed);
    bool is_Complete() const;
    // Renames every staged file into place; false when afterRename stopped it.
    bool commit();
    // Drops the staging set; installed files stay as they were. Once the journal
    // is written, the set stays for the next start to roll forward.
    void discard();

    // Called after each rename of a commit; false stops the commit there, as
    // the end of the process would.
    std::function<bool(int renamed)> afterRename;

private:
    struct Expected {
        QString target;
        QString version;
        bool arrived = false;
    };

    void open_Root();
    QString staged_Name(qsizetype index) const;
    unsigned target_Mode(const QString& target) const;
    void write_Journal();
    void rename_Into_Place(const QString& stagedName, const QString& target);
    void remove_Staging();

    QString m_folder;
    int m_root = -1;
    int m_stage = -1;
    QList<Expected> m_expected;
    bool m_journalWritten = false;
};
