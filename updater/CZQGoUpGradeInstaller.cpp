/*
 * Installs a set of files so that a run cut off midway can be finished later. begin() fixes the
 * expected targets and makes a staging folder, stage() inflates and checks each file into it, and
 * commit() writes a journal and renames the files into place. With a journal present, recover()
 * carries out the renames still open; without one it just removes the staging folder. These steps
 * share m_root and m_stage, the open program and staging folders, and the order of m_expected,
 * which numbers the staged files.
 */
#include "updater/CZQGoUpGradeInstaller.h"

#include "platform/fileversion/FileVersion.h"
#include "platform/inflate/ZlibInflater.h"
#include "platform/programfiles/ProgramFiles.h"
#include "updater/CZQGoUpdtFormInterface.h"

#include <QtCore/QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace {

constexpr const char* JournalName = "journal";
constexpr const char* JournalDraft = "journal.tmp";
constexpr mode_t FolderMode = 0755;

// Closes its descriptor when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    // The source is left with -1, so its destructor closes nothing.
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    // After the swap the temporary on the right holds the old descriptor and closes it when it
    // goes.
    Fd& operator=(Fd&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

[[noreturn]] void refuse(const QString& why) {
    throw TZQGoUpGradeRefused(why.toStdString());
}

// write() may take only part of the bytes, so the loop goes on from where it stopped. An
// interrupted call is repeated; an empty file succeeds without a write.
bool write_All(int fd, const char* bytes, qsizetype count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(count));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        count -= n;
    }
    return true;
}

// The folder that holds the last part of a safe relative name, opened one part
// at a time without following links; missing folders are made when asked.
Fd open_Parent(int root, const QString& target, bool create) {
    const QStringList parts = target.split(QLatin1Char('/'));
    // Opening "." gives a second descriptor for the same folder, so the returned Fd can close it
    // while root stays open.
    Fd folder(::openat(root, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The last part is left to the caller: "a/b/c.txt" opens a and then b, and a name without a
    // slash yields the root folder.
    for (qsizetype i = 0; folder.ok() && i + 1 < parts.size(); ++i) {
        const QByteArray part = QFile::encodeName(parts[i]);
        // An existing entry is accepted here; if it is a plain file or a link, the openat below
        // fails on it.
        if (create && ::mkdirat(folder.get(), part.constData(), FolderMode) < 0 && errno != EEXIST)
            return Fd();
        // The new folder is opened through the old one before the assignment closes the old one.
        folder = Fd(::openat(folder.get(), part.constData(),
                             O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return folder;
}

// "f" and a number: nothing in a journal names a file outside the staging folder.
bool is_StagedName(const QByteArray& name) {
    // Allows one to seven digits after the letter: "f0" and "f12" pass, "f" and "f1a" do not.
    if (name.size() < 2 || name.size() > 8 || name[0] != 'f')
        return false;
    return std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

QByteArray base_Name(const QString& target) {
    return QFile::encodeName(target.section(QLatin1Char('/'), -1));
}

// The whole name is compared, ignoring case, so a file of that name inside a subfolder does not
// count as the updater.
bool is_UpdaterName(const QString& name) {
    for (const QString& own :
         {QStringLiteral("ZQGoUpGrade.exe"), QStringLiteral("ZQGoUpGrade.bak"),
          platform::ProgramFiles::linuxName(QStringLiteral("ZQGoUpGrade.exe"))})
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

TZQGoUpGradeInstaller::TZQGoUpGradeInstaller(QString programFolder)
    : m_folder(std::move(programFolder)) {}

// Removing the staging folder works through m_root, so m_root is closed last.
TZQGoUpGradeInstaller::~TZQGoUpGradeInstaller() {
    if (m_stage >= 0)
        discard();
    if (m_root >= 0)
        ::close(m_root);
}

bool TZQGoUpGradeInstaller::is_SafeName(const QString& name) {
    if (name.isEmpty() || name.size() > MaxNameLength)
        return false;
    // Tab and line feed are among the refused characters; the journal uses them as separators, so
    // a target can never break up its line.
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\'))
            return false;
    // Empty parts are kept by split, so a leading, trailing or doubled slash is refused below.
    // "/a" gives an empty part and "a".
    const QStringList parts = name.split(QLatin1Char('/'));
    // A target inside the staging folder would mix with the staged files and the journal.
    if (parts.size() > MaxDepth || parts.front() == QLatin1String(StagingFolder))
        return false;
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.toUtf8().size() > MaxPartBytes)
            return false;
    return true;
}

// An empty result means the name was refused; callers test for that instead of catching an
// exception.
QString TZQGoUpGradeInstaller::get_TargetName(const QString& name) {
    if (!is_SafeName(name))
        return {};
    // The running updater is never written: its new copy waits as the backup.
    if (is_UpdaterName(name))
        return QLatin1String(BackupName);
    return platform::ProgramFiles::linuxName(name);
}

void TZQGoUpGradeInstaller::open_Root() {
    if (m_root < 0)
        m_root =
            ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_root < 0)
        refuse(QStringLiteral("cannot open the program folder ") + m_folder);
}

// No value comes back for a refused name or a file that is not there. For the updater, the version
// is read from the program itself, not from the waiting backup.
std::optional<QString> TZQGoUpGradeInstaller::get_InstalledVersion(const QString& name) const {
    const QString target = get_TargetName(name);
    if (target.isEmpty())
        return std::nullopt;
    const QString path =
        m_folder + (target == QLatin1String(BackupName)
                        ? platform::ProgramFiles::linuxName(QStringLiteral("ZQGoUpGrade.exe"))
                        : target);
    if (!QFile::exists(path))
        return std::nullopt;
    return platform::FileVersion::read(path);
}

// The index is the position in m_expected, so that list must keep its order from begin() until the
// journal is written and the renames are done.
QString TZQGoUpGradeInstaller::staged_Name(qsizetype index) const {
    return QStringLiteral("f%1").arg(index);
}

void TZQGoUpGradeInstaller::begin(const QStringList& names, const QStringList& versions) {
    if (names.size() != versions.size() || names.size() > MaxFiles)
        refuse(QStringLiteral("a file list out of bounds"));
    // Drops what an earlier begin() on this object left, including its list of expected files.
    discard();
    open_Root();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString target = get_TargetName(names[i]);
        // One refused name refuses the whole list, before the staging folder is made.
        if (target.isEmpty())
            refuse(QStringLiteral("a refused name"));
        m_expected.append({target, versions[i]});
    }
    // mkdirat fails when the folder already exists, so leftovers of a cut-off run must be cleared
    // by recover() before begin() can succeed.
    if (::mkdirat(m_root, StagingFolder, 0700) < 0 ||
        (m_stage =
             ::openat(m_root, StagingFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) < 0)
        refuse(QStringLiteral("cannot make the staging folder"));
}

qint64 TZQGoUpGradeInstaller::get_InflateCap(qint64 compressedBytes) {
    // Comparing with the quotient first keeps the multiplication from overflowing; larger inputs
    // go straight to MaxFileSize.
    const qint64 byRatio = compressedBytes > MaxFileSize / MaxInflateRatio
                               ? MaxFileSize
                               : compressedBytes * MaxInflateRatio;
    // Small inputs may grow to RatioFreeBytes whatever their ratio, and MaxFileSize has the last
    // word.
    return std::min(MaxFileSize, std::max(RatioFreeBytes, byRatio));
}

void TZQGoUpGradeInstaller::stage(const QString& name, QByteArrayView compressed) {
    const QString target = get_TargetName(name);
    qsizetype index = 0;
    while (index < m_expected.size() && (target.isEmpty() || m_expected[index].target != target))
        ++index;
    // Also refuses a second copy of a file that has already arrived, and any file before begin().
    if (m_stage < 0 || index == m_expected.size() || m_expected[index].arrived)
        refuse(QStringLiteral("a file that was not requested"));
    platform::ZlibInflater::Result inflated = platform::ZlibInflater::Result::NotZlib;
    const QByteArray content = platform::ZlibInflater::inflateAll(
        compressed, get_InflateCap(compressed.size()), &inflated);
    if (inflated != platform::ZlibInflater::Result::Done)
        refuse(QStringLiteral("a file that cannot be inflated or written"));
    const QByteArray stagedName = staged_Name(index).toLatin1();
    // O_EXCL insists on a new file, so an existing entry under this name is not overwritten.
    Fd file(::openat(m_stage, stagedName.constData(),
                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.ok())
        refuse(QStringLiteral("cannot stage a file"));
    const bool written =
        write_All(file.get(), content.constData(), content.size()) && ::fsync(file.get()) == 0;
    // A file that carries a version must carry the listed one; a data file
    // (a text, a picture) carries none and is taken as it comes.
    const QString version = written ? platform::FileVersion::fromBytes(content) : QString();
    const bool listed = version.isEmpty() || version == m_expected[index].version;
    // The final permissions are set while the file is still staged, because the later rename
    // carries them along unchanged.
    if (!written || !listed || ::fchmod(file.get(), target_Mode(target)) < 0) {
        ::unlinkat(m_stage, stagedName.constData(), 0);
        // Only a version mismatch carries the detail text with both versions; the other failures
        // share one general message.
        if (written && !listed)
            throw TZQGoUpGradeRefused(
                "a file whose version is not the listed one",
                QStringLiteral("%1 has the version \"%2\", the server lists \"%3\"")
                    .arg(name, version, m_expected[index].version));
        refuse(QStringLiteral("a file that cannot be inflated or written"));
    }
    // Set last, and a failure above removes the staged file, so the same file can be staged again.
    m_expected[index].arrived = true;
}

// An installed regular file passes its permissions on to its replacement: 0600 stays 0600. For the
// backup the execute bits are added, so 0644 becomes 0755. Without such a file, programs get 0755
// and others 0644.
unsigned TZQGoUpGradeInstaller::target_Mode(const QString& target) const {
    const bool program =
        target == QLatin1String(BackupName) || platform::ProgramFiles::isProgramFile(target);
    struct stat info {};
    // Asked with create off, so finding the mode makes no folders; a missing parent just leads to
    // the defaults.
    const Fd parent = open_Parent(m_root, target, false);
    if (parent.ok() &&
        ::fstatat(parent.get(), base_Name(target).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode)) {
        const unsigned kept = info.st_mode & 07777;
        // The client swaps the backup in as the updater, so it must stay runnable.
        return target == QLatin1String(BackupName) ? kept | 0111 : kept;
    }
    return program ? 0755 : 0644;
}

// An empty list is complete as soon as begin() has succeeded. After a finished or discarded run
// m_stage is -1 and the answer is false.
bool TZQGoUpGradeInstaller::is_Complete() const {
    if (m_stage < 0)
        return false;
    for (const Expected& e : m_expected)
        if (!e.arrived)
            return false;
    return true;
}

bool TZQGoUpGradeInstaller::commit() {
    if (!is_Complete())
        refuse(QStringLiteral("files are missing"));
    // Everything that can fail without touching an installed file comes first.
    for (const Expected& e : m_expected) {
        // Makes the missing folders now and refuses a target that is itself a folder, since a file
        // cannot be renamed over one.
        const Fd parent = open_Parent(m_root, e.target, true);
        struct stat info {};
        if (!parent.ok() || (::fstatat(parent.get(), base_Name(e.target).constData(), &info,
                                       AT_SYMLINK_NOFOLLOW) == 0 &&
                             S_ISDIR(info.st_mode)))
            refuse(QStringLiteral("cannot place ") + e.target);
    }
    write_Journal();
    // From here on discard() keeps the staging folder, so when a rename throws, the journal and
    // the remaining files stay for recover().
    m_journalWritten = true;
    for (qsizetype i = 0; i < m_expected.size(); ++i) {
        rename_Into_Place(staged_Name(i), m_expected[i].target);
        // The hook, if set, gets the number of files placed so far, starting at 1; false stops the
        // run.
        if (afterRename && !afterRename(int(i + 1))) {
            // Left as a cut-off process leaves it; the next start rolls forward.
            discard();
            return false;
        }
    }
    remove_Staging();
    return true;
}

// The text is written under a draft name and renamed when complete. recover() looks for the final
// name alone, so a half-written draft counts as no journal.
void TZQGoUpGradeInstaller::write_Journal() {
    QByteArray journal;
    // One line per file: staged name, tab, target, line feed.
    for (qsizetype i = 0; i < m_expected.size(); ++i)
        journal += staged_Name(i).toLatin1() + '\t' + m_expected[i].target.toUtf8() + '\n';
    Fd file(::openat(m_stage, JournalDraft, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     0600));
    // The order matters: the content is synced before the rename, and the folder after it, all
    // before commit() touches an installed file.
    if (!file.ok() || !write_All(file.get(), journal.constData(), journal.size()) ||
        ::fsync(file.get()) < 0 || ::renameat(m_stage, JournalDraft, m_stage, JournalName) < 0 ||
        ::fsync(m_stage) < 0)
        refuse(QStringLiteral("cannot write the commit journal"));
}

void TZQGoUpGradeInstaller::rename_Into_Place(const QString& stagedName, const QString& target) {
    const Fd parent = open_Parent(m_root, target, true);
    const QByteArray from = stagedName.toLatin1();
    if (!parent.ok())
        refuse(QStringLiteral("cannot place ") + target);
    if (::renameat(m_stage, from.constData(), parent.get(), base_Name(target).constData()) < 0) {
        // Already in place when an earlier run got this far.
        struct stat info {};
        // If the staged file is gone, the rename counts as done and the journal can be replayed
        // repeatedly; if it is still there, the rename really failed.
        if (::fstatat(m_stage, from.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            refuse(QStringLiteral("cannot place ") + target);
    }
    ::fsync(parent.get());
}

// Meant to run before begin(). True means that nothing was left over or that the leftovers were
// dealt with; false means that the program or staging folder could not be opened or a file could
// not be placed.
bool TZQGoUpGradeInstaller::recover() {
    try {
        open_Root();
        m_stage = ::openat(m_root, StagingFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // No staging folder is the normal case: nothing was cut off.
        if (m_stage < 0)
            return errno == ENOENT;
        QFile journal;
        const int journalFd = ::openat(m_stage, JournalName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (journalFd >= 0 &&
            journal.open(journalFd, QIODevice::ReadOnly, QFile::AutoCloseHandle)) {
            // The final line feed leaves an empty last piece, which has one field and is skipped
            // below.
            const QList<QByteArray> lines = journal.readAll().split('\n');
            for (const QByteArray& line : lines) {
                const QList<QByteArray> fields = line.split('\t');
                if (fields.size() != 2)
                    continue;
                const QString target = QString::fromUtf8(fields[1]);
                // Targets were mapped by begin() before they were written, so here they are
                // checked again but not mapped again.
                if (is_SafeName(target) && is_StagedName(fields[0]))
                    rename_Into_Place(QString::fromLatin1(fields[0]), target);
            }
        }
        remove_Staging();
        return true;
    } catch (const TZQGoUpGradeRefused&) {
        return false;
    }
}

void TZQGoUpGradeInstaller::discard() {
    // With a journal written, only the descriptor is closed and the folder stays for recover();
    // otherwise the staged files are deleted.
    if (m_stage >= 0 && m_journalWritten) {
        ::close(m_stage);
        m_stage = -1;
    } else if (m_stage >= 0) {
        remove_Staging();
    }
    m_journalWritten = false;
    m_expected.clear();
}

void TZQGoUpGradeInstaller::remove_Staging() {
    // The journal goes last, so that a cut-off removal still rolls forward.
    const int listing = ::dup(m_stage);
    // fdopendir takes over the descriptor and closedir closes it, so it gets a duplicate and
    // m_stage stays usable for the deletions.
    if (DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            // A leftover journal draft has a different name and is deleted here with the staged
            // files.
            if (name != "." && name != ".." && name != JournalName)
                ::unlinkat(m_stage, entry->d_name, 0);
        }
        ::closedir(dir);
    } else if (listing >= 0) {
        ::close(listing);
    }
    ::unlinkat(m_stage, JournalName, 0);
    ::close(m_stage);
    // Marks the run as over: stage() and commit() refuse until begin() is called again.
    m_stage = -1;
    ::unlinkat(m_root, StagingFolder, AT_REMOVEDIR);
    ::fsync(m_root);
    m_expected.clear();
}
