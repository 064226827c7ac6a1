// Staging, checking and committing downloaded files in a real program folder.
#include "updater/CZQGoUpGradeInstaller.h"
#include "updater/CZQGoUpdtFormInterface.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// compressBound() gives the worst case, so the buffer is large enough for any input; compress()
// then writes the real length back into size and the resize cuts off the unused, uninitialised
// rest. The result is a bare zlib stream, without the length that qCompress() puts in front.
QByteArray packed(const QByteArray& bytes) {
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()));
    out.resize(qsizetype(size));
    return out;
}

// A file that cannot be opened reads as empty, just like an empty one, so comparing with empty
// content does not prove that the file is there.
QByteArray read_File(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// lstat() looks at a link itself, not at its target. A missing path gives 0, which no mode
// expected below equals, so a file that was never installed fails its mode check.
unsigned mode_Of(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct Folder {
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in order of
    // declaration. The slash at the end lets names be appended directly.
    QString path = dir.path() + QLatin1Char('/');
    QByteArray fixtureV1 = read_File(QStringLiteral(ZQ_FIXTURE_V1));
    QByteArray fixtureV2 = read_File(QStringLiteral(ZQ_FIXTURE_V2));

    // The modes 0640 and 0600 differ from the 0644 a newly installed data file gets, so a commit
    // that forgot the old mode would show.
    Folder() {
        write("libzqfixture.so", fixtureV1, 0640);
        write("ZQGoUpGrade", "the running updater", 0755);
        write("readme.txt", "old text", 0600);
    }
    // ASSERT_TRUE needs a void function and on failure leaves only this one; the calling test runs
    // on. chmod() sets the mode last, because the mode of a newly created file would depend on the
    // umask.
    void write(const QString& name, const QByteArray& bytes, unsigned mode) const {
        QDir().mkpath(QFileInfo(path + name).absolutePath());
        QFile file(path + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        ::chmod(QFile::encodeName(path + name).constData(), mode);
    }
    QByteArray read(const QString& name) const { return read_File(path + name); }
    bool has_Staging() const {
        return QFileInfo::exists(path + TZQGoUpGradeInstaller::StagingFolder);
    }
};

} // namespace

TEST(UpGradeInstaller, NamesStayInsideTheProgramFolderAndTheUpdaterIsNeverATarget) {
    // A name is either kept, mapped or refused: Vantor5M.dll becomes libVantor5M.so while
    // VAZUZ.dll stays as it is. Both spellings of the updater itself end as ZQGoUpGrade.bak, so
    // the running program is not written over. The staging folder is refused too, or a served file
    // could pose as the journal.
    const struct {
        const char* name;
        const char* target; // "" refused
    } cases[] = {
        {"data/new.txt", "data/new.txt"},
        {"libzqfixture.so", "libzqfixture.so"},
        {"ZQGoUpGrade.bak", "ZQGoUpGrade.bak"},
        {"ZQGoUpGrade.exe", "ZQGoUpGrade.bak"},
        {"ZQGoUpGrade", "ZQGoUpGrade.bak"},
        {"ZQGo.exe", "ZQGo"},
        {"Vantor5M.dll", "libVantor5M.so"},
        {"VAZUZ.dll", "VAZUZ.dll"},
        {"..", ""},
        {"../x", ""},
        {"/x", ""},
        {"a/../../x", ""},
        {"a/./x", ""},
        {"a//x", ""},
        {"a/", ""},
        {"", ""},
        {"a\\..\\x", ""},
        {"a\nb", ""},
        {"a\x7f", ""},
        {".ZQGoUpGrade.staging/journal", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TZQGoUpGradeInstaller::get_TargetName(QString::fromLatin1(c.name)),
                  QString::fromLatin1(c.target))
            << c.name;
    // A NUL would end a C string in the table, so this name has to be built as a QString.
    EXPECT_TRUE(TZQGoUpGradeInstaller::get_TargetName(QString(1, QChar(0))).isEmpty());
    EXPECT_TRUE(TZQGoUpGradeInstaller::get_TargetName(QString(256, 'a')).isEmpty());
    EXPECT_FALSE(TZQGoUpGradeInstaller::get_TargetName(QString(255, 'a')).isEmpty());
    // Forty folders and a file make only 81 characters, far below the 255 accepted above, so here
    // it is the depth that is refused.
    EXPECT_TRUE(TZQGoUpGradeInstaller::get_TargetName(QString("a/").repeated(40) + "x").isEmpty());
}

TEST(UpGradeInstaller, InstalledVersionsComeFromTheFilesAndTheBackupFromTheUpdater) {
    Folder f;
    TZQGoUpGradeInstaller installer(f.path);
    EXPECT_EQ(installer.get_InstalledVersion("libzqfixture.so"), QString("1.0.0.1"));
    // An empty version and no value mean different things: a file that is there but carries no
    // version, and a file that is missing.
    EXPECT_EQ(installer.get_InstalledVersion("readme.txt"), QString(""));
    EXPECT_EQ(installer.get_InstalledVersion("missing.txt"), std::nullopt);
    // The running updater is no ELF here, so it has the empty version.
    EXPECT_EQ(installer.get_InstalledVersion("ZQGoUpGrade.bak"), QString(""));
}

TEST(UpGradeInstaller, CommitPutsEveryCheckedFileInPlaceWithItsMode) {
    Folder f;
    TZQGoUpGradeInstaller installer(f.path);
    ASSERT_TRUE(installer.recover());
    // The two lists are paired by index. The files are then staged in another order than listed,
    // so the order of arrival must not matter.
    installer.begin(
        {"libzqfixture.so", "data/sub/new.txt", "readme.txt", "ZQGoUpGrade.exe", "ZQGo.exe"},
        {"1.0.0.2", "", "", "1.0.0.2", ""});
    installer.stage("data/sub/new.txt", packed("new text"));
    installer.stage("libzqfixture.so", packed(f.fixtureV2));
    // Empty content still travels as a valid zlib stream and is accepted; a reply without a single
    // byte is not, as the refused replies below show.
    installer.stage("readme.txt", packed(QByteArray()));
    installer.stage("ZQGoUpGrade.bak", packed(f.fixtureV2)); // asked as .exe: same target
    EXPECT_FALSE(installer.is_Complete());
    installer.stage("ZQGo.exe", packed("client"));
    // Nothing is in place before the commit.
    EXPECT_EQ(f.read("libzqfixture.so"), f.fixtureV1);
    EXPECT_FALSE(QFileInfo::exists(f.path + "data"));
    ASSERT_TRUE(installer.commit());
    EXPECT_EQ(f.read("libzqfixture.so"), f.fixtureV2);
    EXPECT_EQ(f.read("data/sub/new.txt"), "new text");
    EXPECT_EQ(f.read("readme.txt"), "");
    EXPECT_EQ(f.read("ZQGoUpGrade.bak"), f.fixtureV2);
    EXPECT_EQ(f.read("ZQGoUpGrade"), "the running updater");
    EXPECT_EQ(f.read("ZQGo"), "client");
    // Replaced files keep their mode, new data files get 0644 and new folders 0755. The updater's
    // backup and the client are programs and must be executable.
    EXPECT_EQ(mode_Of(f.path + "libzqfixture.so"), 0640u);
    EXPECT_EQ(mode_Of(f.path + "readme.txt"), 0600u);
    EXPECT_EQ(mode_Of(f.path + "data/sub/new.txt"), 0644u);
    EXPECT_EQ(mode_Of(f.path + "data/sub"), 0755u);
    EXPECT_EQ(mode_Of(f.path + "ZQGoUpGrade.bak"), 0755u);
    EXPECT_EQ(mode_Of(f.path + "ZQGo"), 0755u);
    EXPECT_FALSE(f.has_Staging());
}

TEST(UpGradeInstaller, RefusedRepliesLeaveTheFolderAsItWas) {
    // Each case breaks one rule only. The last packs a single repeated byte, so its tiny stream
    // earns no more than the ratio-free size, and the content is twice that.
    const struct {
        const char* name;
        QByteArray content;
        const char* why;
    } cases[] = {
        {"other.txt", packed("x"), "not requested"},
        {"../readme.txt", packed("x"), "escaping"},
        {"/readme.txt", packed("x"), "absolute"},
        {"readme.txt", QByteArray("not zlib at all"), "bad zlib"},
        {"readme.txt", packed("x").chopped(4), "cut zlib"},
        {"readme.txt", QByteArray(), "empty content"},
        {"libzqfixture.so", packed(read_File(QStringLiteral(ZQ_FIXTURE_V1))), "version differs"},
        {"readme.txt", packed(QByteArray(2 * TZQGoUpGradeInstaller::RatioFreeBytes, 'z')),
         "inflate bomb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Folder f;
        TZQGoUpGradeInstaller installer(f.path);
        installer.begin({"readme.txt", "libzqfixture.so"}, {"", "1.0.0.2"});
        EXPECT_THROW(installer.stage(QString::fromLatin1(c.name), c.content), TZQGoUpGradeRefused);
        EXPECT_FALSE(installer.is_Complete());
        // With a file still outstanding, commit() must throw instead of installing the part that
        // did arrive.
        EXPECT_THROW(installer.commit(), TZQGoUpGradeRefused);
        installer.discard();
        EXPECT_EQ(f.read("readme.txt"), "old text");
        EXPECT_EQ(f.read("libzqfixture.so"), f.fixtureV1);
        EXPECT_FALSE(f.has_Staging());
        // QDir::Hidden is needed for the staging folder, whose name starts with a dot, to show up
        // if it were left behind.
        QStringList entries =
            QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Sorting by code point makes the order independent of the locale: the capital Z comes
        // before the small letters.
        entries.sort();
        EXPECT_EQ(entries, (QStringList{"ZQGoUpGrade", "libzqfixture.so", "readme.txt"}));
    }
}

TEST(UpGradeInstaller, TheInflateCapFollowsTheCompressedSizeUpToTheFileCap) {
    using I = TZQGoUpGradeInstaller;
    // The cap has a floor and a ceiling: nothing packed still allows RatioFreeBytes, 1 MiB allows
    // MaxInflateRatio times as much, and a stream of MaxFileSize allows no more than MaxFileSize.
    EXPECT_EQ(I::get_InflateCap(0), I::RatioFreeBytes);
    EXPECT_EQ(I::get_InflateCap(1 << 20), (1 << 20) * I::MaxInflateRatio);
    EXPECT_EQ(I::get_InflateCap(I::MaxFileSize), I::MaxFileSize);
    // Within the ratio-free size anything passes, however well it packs.
    Folder f;
    TZQGoUpGradeInstaller installer(f.path);
    installer.begin({"readme.txt"}, {""});
    installer.stage("readme.txt", packed(QByteArray(I::RatioFreeBytes, 'z')));
    EXPECT_TRUE(installer.is_Complete());
}

TEST(UpGradeInstaller, AFileArrivesOnceAndAListedEscapeIsRefused) {
    Folder f;
    TZQGoUpGradeInstaller installer(f.path);
    // One bad name refuses the whole list, and the same installer can begin again afterwards.
    EXPECT_THROW(installer.begin({"readme.txt", "a/../../x"}, {"", ""}), TZQGoUpGradeRefused);
    installer.begin({"readme.txt", "libzqfixture.so"}, {"", "1.0.0.2"});
    installer.stage("readme.txt", packed("one"));
    EXPECT_THROW(installer.stage("readme.txt", packed("two")), TZQGoUpGradeRefused);
}

TEST(UpGradeInstaller, AFolderThatIsALinkIsNotFollowed) {
    Folder f;
    QTemporaryDir outside;
    // The link sits where the listed file needs a folder. Staging does not touch that path, so the
    // refusal comes from commit(), before anything lands outside.
    ASSERT_TRUE(QFile::link(outside.path(), f.path + "data"));
    TZQGoUpGradeInstaller installer(f.path);
    installer.begin({"data/new.txt"}, {""});
    installer.stage("data/new.txt", packed("x"));
    EXPECT_THROW(installer.commit(), TZQGoUpGradeRefused);
    installer.discard();
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_FALSE(f.has_Staging());
}

TEST(UpGradeInstaller, ACommitCutShortIsRolledForwardAtTheNextStart) {
    Folder f;
    {
        TZQGoUpGradeInstaller installer(f.path);
        installer.begin({"readme.txt", "libzqfixture.so", "data/new.txt"}, {"", "1.0.0.2", ""});
        installer.stage("readme.txt", packed("new readme"));
        installer.stage("libzqfixture.so", packed(f.fixtureV2));
        installer.stage("data/new.txt", packed("new file"));
        // The hook gets the number of renames done and stops the commit by returning false: after
        // the first, 1 < 1 fails. commit() then returns false and leaves the staging folder for
        // recover().
        installer.afterRename = [](int renamed) { return renamed < 1; };
        EXPECT_FALSE(installer.commit());
    }
    EXPECT_EQ(f.read("readme.txt"), "new readme");
    EXPECT_EQ(f.read("libzqfixture.so"), f.fixtureV1);
    ASSERT_TRUE(f.has_Staging());
    // A new object has no list from begin(), so all it can finish the commit with is what lies in
    // the staging folder.
    TZQGoUpGradeInstaller next(f.path);
    EXPECT_TRUE(next.recover());
    EXPECT_EQ(f.read("readme.txt"), "new readme");
    EXPECT_EQ(f.read("libzqfixture.so"), f.fixtureV2);
    EXPECT_EQ(f.read("data/new.txt"), "new file");
    EXPECT_FALSE(f.has_Staging());
}

TEST(UpGradeInstaller, AStagingFolderWithoutJournalIsDiscarded) {
    Folder f;
    // write() creates the staging folder along with the file. Without a journal no commit had
    // started, so recover() succeeds by clearing up and installs nothing.
    f.write(QStringLiteral(".ZQGoUpGrade.staging/f0"), "half a download", 0600);
    TZQGoUpGradeInstaller installer(f.path);
    EXPECT_TRUE(installer.recover());
    EXPECT_FALSE(f.has_Staging());
    EXPECT_EQ(f.read("readme.txt"), "old text");
}
