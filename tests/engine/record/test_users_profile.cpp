// The engine's profile reader and writer against the client's, the users of
// section "Users", and the window and option settings.
#include "engine/record/CUsers.h"
#include "engine/record/ProfileStore.h"
#include "engine/record/RecordEnvironment.h"
#include "engine/record/WindowSetting.h"

#include "platform/profile/ProfileFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace vantor {
namespace {

// Without the environment variable the path is relative, so the tests must then run from the
// source folder.
std::string UsersFixturePath(const char* name) {
    const char* source = std::getenv("ZQ_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/engine/record/" + name;
}

// Binary mode keeps CR LF pairs as they are, which the byte-for-byte comparisons need. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file rewritten in place keeps its inode, while one replaced by another file gets a new one;
// comparing the numbers before and after a save tells the two apart.
ino_t InodeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

// A private profile file for each test, as the library's profile path.
struct ProfileFolder : ::testing::Test {
    // The profile path is global to the library, so it must point into this test's folder before
    // any read or write, and the folder has to exist first.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("Qbe.ini")).toStdString();
        SetProfilePath(path);
    }
    // Clearing the path keeps later tests from using a folder that the fixture deletes on
    // destruction.
    void TearDown() override { SetProfilePath({}); }
    QTemporaryDir folder;
    std::string path;
};

TEST(ProfileStoreReader, ReadsTheSampleFilesAsTheClientReaderDoes) {
    struct Lookup {
        const char* section;
        const char* key;
    };
    // The pairs mix letter case, missing sections and keys, an empty key and values that may not
    // parse as integers, since the two readers could differ on each.
    const Lookup lookups[] = {
        {"Option", "Sound"},   {"OPTION", "speed"}, {"Option", "name"},  {"Option", "other"},
        {"Option", "bad"},     {"Option", "none"},  {"Window Position", "Main"}, {"window position", "MAIN"},
        {"Users", "Li"},       {"Users", "wang"},   {"Users", "sound"},  {"Users", "empty"},
        {"Users", "huge"},     {"Users", "neg"},    {"Users", "Zhang"},  {"Last", "key"},
        {"Missing", "Li"},     {"Users", ""},
    };
    for (const char* sample : {"profile_sample.ini", "profile_bom.ini"}) {
        SCOPED_TRACE(sample);
        const ProfileStore engine = ProfileStore::Load(UsersFixturePath(sample));
        const platform::ProfileFile client(QString::fromStdString(UsersFixturePath(sample)));
        for (const Lookup& l : lookups) {
            SCOPED_TRACE(std::string(l.section) + "/" + l.key);
            const QString section = QString::fromUtf8(l.section), key = QString::fromUtf8(l.key);
            // The defaults are unlikely as real values, so a key found by one reader and missed by
            // the other shows up as a difference.
            EXPECT_EQ(engine.ReadString(l.section, l.key, "dflt"),
                      client.readString(section, key, QStringLiteral("dflt")).toStdString());
            EXPECT_EQ(engine.ReadInteger(l.section, l.key, -77), client.readInteger(section, key, -77));
        }
        // What each writes back reads the same again through the other.
        ProfileStore written = engine;
        // A line break inside a value would end its line in the file, so it is written as a space;
        // the other reader gets "a b" back.
        written.WriteString("Option", "Added", "a\nb");
        const auto reread = platform::ProfileFile::fromBytes(QByteArray::fromStdString(written.ToBytes()));
        EXPECT_EQ(reread.readString(QStringLiteral("option"), QStringLiteral("added")).toStdString(), "a b");
        EXPECT_EQ(reread.readString(QStringLiteral("Option"), QStringLiteral("Sound")).toStdString(),
                  engine.ReadString("Option", "Sound"));
    }
}

TEST(ProfileStoreReader, LongValuesAreCutWithoutSplittingACharacter) {
    // Each Chinese character takes three bytes in UTF-8, so a cut at 2047 or 2048 bytes would fall
    // inside the first one. The whole character is dropped and 2046 bytes remain.
    const std::string value = std::string(2046, 'a') + "中文";
    const ProfileStore profile = ProfileStore::FromBytes("[S]\nk=" + value + "\n");
    EXPECT_EQ(profile.ReadString("S", "k"), std::string(2046, 'a'));
    EXPECT_EQ(ProfileStore::ParseInteger("0x7fffffff"), 0x7FFFFFFF);
    // One above the largest int yields no value instead of wrapping to a negative number.
    EXPECT_EQ(ProfileStore::ParseInteger("2147483648"), std::nullopt);
}

TEST_F(ProfileFolder, SavingReplacesTheFileThroughATemporaryOne) {
    WriteAll(path, "[Option]\nSound=1\n");
    const ino_t before = InodeOf(path);
    ASSERT_TRUE(WriteOption("Sound", 3));
    // The new file exists beside the old one before taking its name, so the inode must differ.
    EXPECT_NE(InodeOf(path), before);
    EXPECT_EQ(ReadOption("sound", 0), 3);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1) << "no temporary file stays behind";
    // With no path set, writing reports failure and reading returns the caller's default.
    SetProfilePath({});
    EXPECT_FALSE(WriteOption("Sound", 4));
    EXPECT_EQ(ReadOption("Sound", 9), 9);
}

// The section header is found despite the spaces around it, and keys and values are trimmed. Blank
// lines and lines without an equals sign are skipped, and the same name under another section,
// Li=99, must not leak in. An unknown user ranks -30.
TEST_F(ProfileFolder, UsersLoadFromTheirSectionOnly) {
    WriteAll(path, "[Option]\r\nLi=99\r\n  [Users]  \r\nLi=3\r\n\r\nno pair here\r\n Wang=-2 \r\n[Next]\r\nZhao=5\r\n");
    CUsers users;
    users.Load();
    ASSERT_EQ(users.names, (std::vector<std::string>{"Li", "Wang"}));
    EXPECT_EQ(users.ranks, (std::vector<int>{3, -2}));
    EXPECT_EQ(users.RankOf("Li"), 3);
    EXPECT_EQ(users.RankOf("Zhao"), -30);
    EXPECT_EQ(users.DisplayText(0), "Li (3段)");

    CUsers none;
    SetProfilePath(path + ".missing");
    none.Load();
    EXPECT_TRUE(none.names.empty());
}

// Mixed line ends, a stray line, a second Li in the section, another Li in the next section and a
// last line without a line end are the things a rewrite could disturb. Splitting the text into
// three parts makes the expected file simply head plus tail.
TEST_F(ProfileFolder, RemovingAUserKeepsEveryOtherLineByteForByte) {
    const std::string head = "; keep me\r\n[Option]\nSound=1\r\n[Users]\r\n";
    const std::string removed = "Li=3\r\n";
    const std::string tail = "\r\n  odd line  \nWang=-2\r\nLi=4\r\n[Next]\r\nLi=5";
    WriteAll(path, head + removed + tail);
    const ino_t before = InodeOf(path);
    CUsers users;
    users.Load();
    ASSERT_EQ(users.IndexOf("Li"), 0);
    EXPECT_EQ(users.Remove(0), "Li");
    EXPECT_EQ(ReadAll(path), head + tail);
    EXPECT_NE(InodeOf(path), before);
    // Duplicate names are loaded as separate users, so removing index 0 leaves the later Li, now
    // at index 1. Index 2 is then out of range.
    EXPECT_EQ(users.names, (std::vector<std::string>{"Wang", "Li"}));
    EXPECT_THROW(users.Remove(2), std::out_of_range);
}

// A name becomes a key in the file, so one with an equals sign, bracket, control character or
// outer space would not read back as itself. The length limit lies between 2047 and 2048 bytes.
// Refused names must not enter the list either, hence two names at the end.
TEST_F(ProfileFolder, AddingAUserWritesTheirRankAndRefusesKeysThatWouldBreakTheFile) {
    CUsers users;
    ASSERT_TRUE(users.Add("Chen", 2));
    EXPECT_EQ(ReadProfileInteger("Users", "Chen", 0), 2);
    for (const char* name : {"x=y", "[Users]", "a]b", "line\nbreak", "tab\there", " lead", "trail ", "bell\a"})
        EXPECT_FALSE(users.Add(name, 1)) << name;
    EXPECT_FALSE(users.Add(std::string(2048, 'n'), 1));
    EXPECT_TRUE(users.Add(std::string(2047, 'n'), 1));
    EXPECT_EQ(users.names.size(), 2u);

    users.current = 0;
    // The new rank goes to the file as well as to memory, which the freshly loaded list confirms.
    users.SetCurrentRank(-5);
    EXPECT_EQ(users.CurrentRank(), -5);
    CUsers reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.RankOf("Chen"), -5);
    users.current = 7;
    EXPECT_THROW(users.CurrentName(), std::out_of_range);
}

// The fifth value of Main, 2000, is replaced by -1, while -10 and 768 in the Hex entry are kept.
// Values may be written in hexadecimal.
TEST_F(ProfileFolder, WindowPlacementNeedsAllTenValues) {
    WriteAll(path, "[Window Position]\nMain=1:2:3:4:2000:5:6:7:8:9\nShort=1:2:3:4:5:6:7:8:9\n"
                   "Hex=0x10:2:3:4:-10:768:6:7:8:9\n");
    WindowSetting main("Main");
    main.Load();
    EXPECT_EQ(main.values, (std::array<int, 10>{1, 2, 3, 4, -1, 5, 6, 7, 8, 9}));
    WindowSetting shorter("Short");
    // The filler shows whether a line of nine values is rejected as a whole; a partial load would
    // overwrite it.
    shorter.values.fill(42);
    shorter.Load();
    EXPECT_EQ(shorter.values[WindowSetting::kLeft], 42);
    WindowSetting hex("Hex");
    hex.Load();
    EXPECT_EQ(hex.values[WindowSetting::kFlags], 16);
    EXPECT_EQ(hex.values[WindowSetting::kMaxX], -10);
    EXPECT_EQ(hex.values[WindowSetting::kMaxY], 768);

    ASSERT_TRUE(main.Save());
    EXPECT_EQ(ReadProfileString("Window Position", "Main"), "1:2:3:4:-1:5:6:7:8:9");
    ASSERT_TRUE(main.WriteStatus("Toolbar", 1));
    EXPECT_EQ(ReadProfileInteger("Window Status", "Main Toolbar", 0), 1);
    // Without a status name the key is the window name followed by a space, as the read of "Main "
    // below shows.
    ASSERT_TRUE(main.WriteStatus(5));
    EXPECT_EQ(main.ReadStatus(0), 5);
    EXPECT_EQ(ReadProfileInteger("Window Status", "Main ", 0), 5);
}

} // namespace
} // namespace vantor
