/*
 * Pins down how ProfileFile parses, converts and saves INI files. Most tests parse bytes in memory
 * and compare single values with a default that shows when the lookup fell through. The save tests
 * work on real paths: changes stay in the object until save writes them, and a second object or a
 * raw read then checks the result.
 */
#include "platform/profile/ProfileFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using platform::ProfileFile;

namespace {

ProfileFile parse(const char* text) {
    return ProfileFile::fromBytes(QByteArray(text));
}

} // namespace

TEST(ProfileFile, ReadsValuesWithTheProfileRules) {
    const ProfileFile ini = parse("top=ignored\r\n"
                                  "[Main]\r\n"
                                  "  Name  =  \"  quoted value \"  \r\n"
                                  "single='x'\n"
                                  "half=\"open\n"
                                  "empty=\n"
                                  "noequals\n"
                                  "name=second of two\n"
                                  "[main]\n"
                                  "later=hidden by the first section\n"
                                  "[ Other ]\n"
                                  "key = a=b \n");
    // Section and key match without regard to case, and the first of two equal keys wins. Blanks
    // are trimmed before the quotes are removed, so the spaces inside the quotes survive.
    EXPECT_EQ(ini.readString("MAIN", "name"), "  quoted value ");
    EXPECT_EQ(ini.readString("Main", "single"), "x");
    // Quotes are removed only as a matching pair, so a lone opening quote stays part of the value.
    EXPECT_EQ(ini.readString("Main", "half"), "\"open");
    // An empty value still counts as present and beats the default, unlike the line without an
    // equals sign below.
    EXPECT_EQ(ini.readString("Main", "empty", "dflt"), "");
    EXPECT_EQ(ini.readString("Main", "noequals", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("Main", "top", "dflt"), "dflt");
    EXPECT_EQ(ini.readString("Main", "later", "dflt"), "dflt");
    // Blanks inside the section brackets are dropped, and only the first equals sign separates key
    // from value.
    EXPECT_EQ(ini.readString("Other", "key"), "a=b");
    EXPECT_EQ(ini.readString("Missing", "key", "dflt"), "dflt");
}

TEST(ProfileFile, CutsValuesAndDefaultsTo2047Characters) {
    const QString longValue(3000, QChar(u'v'));
    const ProfileFile ini = ProfileFile::fromBytes("[S]\nk=" + longValue.toLatin1() + "\n");
    EXPECT_EQ(ini.readString("S", "k").size(), 2047);
    EXPECT_EQ(ini.readString("S", "missing", longValue).size(), 2047);
}

TEST(ProfileFile, ReadsIntegersInDecimalOrHexWithFallBack) {
    // The whole trimmed text must be a number that fits, otherwise the default 99 comes back; no
    // valid row expects 99. Hex may fill all 32 bits, so 0xffffffff reads as -1, while decimal
    // 2147483648 is one above the maximum and falls back.
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"12", 12},
        {" -5 ", -5},
        {"+7", 7},
        {"0x1F", 31},
        {"0X2", 2},
        {"0xffffffff", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"abc", 99},
        {"0x", 99},
        {"12abc", 99},
        {"", 99},
        {"0x123456789", 99},
        {"2147483648", 99},
        {"1.5", 99},
        {"0xg1", 99},
        {"-", 99},
    };
    for (const auto& c : cases) {
        const ProfileFile ini = ProfileFile::fromBytes(QByteArray("[S]\nk=") + c.text + "\n");
        EXPECT_EQ(ini.readInteger("S", "k", 99), c.expected) << c.text;
    }
    EXPECT_EQ(parse("[S]\n").readInteger("S", "k", 42), 42);
}

TEST(ProfileFile, ReadsBooleansAsIntegers) {
    const ProfileFile ini = parse("[S]\nfive=5\nzero=0\nword=yes\n");
    EXPECT_TRUE(ini.readBool("S", "five", false));
    EXPECT_FALSE(ini.readBool("S", "zero", true));
    // A word is not a number, so the result is simply the default; asking with both defaults
    // proves it.
    EXPECT_TRUE(ini.readBool("S", "word", true));
    EXPECT_FALSE(ini.readBool("S", "word", false));
    EXPECT_TRUE(ini.readBool("S", "missing", true));
}

TEST(ProfileFile, DecodesTheSystemCodePageAndByteOrderMarks) {
    // "中文" in GB18030, in UTF-8 after a mark, and in UTF-16 after a mark.
    const ProfileFile gb = ProfileFile::fromBytes("[S]\nk=\xd6\xd0\xce\xc4\n");
    EXPECT_EQ(gb.readString("S", "k"), QString::fromUtf8("中文"));
    const ProfileFile utf8 =
        ProfileFile::fromBytes("\xEF\xBB\xBF[S]\nk=\xe4\xb8\xad\xe6\x96\x87\n");
    EXPECT_EQ(utf8.readString("S", "k"), QString::fromUtf8("中文"));
    const QString text = QString::fromUtf8("[S]\r\nk=中文\r\n");
    QByteArray utf16("\xFF\xFE");
    // utf16() returns the byte order of the machine, which agrees with the little-endian mark FF
    // FE on a little-endian host. The length is given in bytes, two per character, because the
    // data contains zero bytes.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(ProfileFile::fromBytes(utf16).readString("S", "k"), QString::fromUtf8("中文"));
}

TEST(ProfileFile, SavesThroughATemporaryFileAndKeepsOtherKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.ini");
    {
        // The inner scope closes the file, so its contents are on disk before ProfileFile reads
        // them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Keep]\nold=1\n[S]\nk=before\n");
    }
    ProfileFile ini(path);
    // The different case must find the existing [S] and k and replace the value there, not add a
    // second key.
    ini.writeString("s", "K", QString::fromUtf8("中文"));
    ini.writeInteger("New", "n", -3);
    ini.writeBool("New", "b", true);
    // A line break must not start a key of its own.
    ini.writeString("New", "text", "line\r\ninjected=1");
    ASSERT_TRUE(ini.save()) << qPrintable(ini.errorText());

    const ProfileFile back(path);
    EXPECT_EQ(back.readString("Keep", "old"), "1");
    EXPECT_EQ(back.readString("S", "k"), QString::fromUtf8("中文"));
    EXPECT_EQ(back.readInteger("New", "n", 0), -3);
    EXPECT_EQ(back.readString("New", "b"), "1");
    EXPECT_EQ(back.readString("New", "injected", "none"), "none");
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The saved line keeps the key's old spelling, stores the text in GB18030 and ends in CR LF,
    // although the original had bare line feeds.
    EXPECT_TRUE(raw.readAll().contains("k=\xd6\xd0\xce\xc4\r\n"));
    // A leftover temporary file would show up in this listing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.ini"});
}

TEST(ProfileFile, ReportsAFileThatCannotBeWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("missing-folder/a.ini");
    ProfileFile ini(path);
    // A file that does not exist reads as an empty one, so the failure appears only at save.
    EXPECT_EQ(ini.readInteger("S", "k", 5), 5);
    ini.writeInteger("S", "k", 1);
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(ini.errorText(), "Unable to write to " + path);
}
