/*
 * Builds the resource pack from a program folder full of libraries and checks what it loads,
 * writes, reports and removes. A test changes the folder first and constructs the pack afterwards,
 * because the constructor does the loading. The result is then read from res_OK, the picture lists
 * and the recorded message boxes. The go pictures, sounds and texts form a chain that stops at a
 * failure, while the chess pictures load independently of it. Text files written by the pack are
 * later taken over by the dictionary classes, and the pack's destructor clears the face and flash
 * folders.
 */
#include "platform/messagebox/MessageBoxRecorder.h"
#include "platform/peres/PeResourceFile.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoServerListDic.h"
#include "shell/CZQWordShield.h"
#include "tests/shell/PeTestLibrary.h"
#include "tests/shell/ProgramFolderFixture.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Returns a red square encoded as PNG in memory. The buffer writes into bytes, and a failed save
// would simply leave it empty.
QByteArray pngOf(int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Does the same as BMP in a format without alpha, with a side and colour that let a test tell two
// pictures apart.
QByteArray bmpOf(int side, QColor colour) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Gives each test its own installed folder and a recorder for the message boxes. A failed install
// in SetUp is fatal, so the test body does not run on an incomplete folder.
class ResourcePack : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.install()); }

    // Replaces one library of the set by one built from `script` and `files`.
    void replaceLibrary(const QString& name, const QString& script,
                        const QList<pe_test::File>& files = {}) {
        // The library is built in a scratch folder named after it and then copied over the
        // installed one. A fatal assertion in this helper leaves the helper, not the calling test,
        // though the test is still marked as failed.
        const QString built = pe_test::buildLibrary(folder.scratch(name), name, script, files);
        ASSERT_FALSE(built.isEmpty()) << qPrintable(name);
        ASSERT_TRUE(folder.replaceWith(name, built));
        // Some tests replace the same library several times, so the scratch folder is cleared and
        // no file of an earlier build can slip into the next.
        QDir(folder.scratch(name)).removeRecursively();
    }

    // The pack is held by pointer so that a test can destroy it early and look at what the
    // destructor leaves in the folder.
    std::unique_ptr<TZQGoResourceMIX> build() {
        return std::make_unique<TZQGoResourceMIX>(folder.folder());
    }

    ProgramFolderFixture folder;
    // The recorder collects across several packs, so tests that build packs in a loop have to
    // clear it before each one.
    platform::MessageBoxRecorder messages;
};

} // namespace

TEST_F(ResourcePack, CompleteSetFeedsEveryService) {
    auto pack = build();
    EXPECT_TRUE(pack->res_OK);
    EXPECT_TRUE(messages.texts().isEmpty()) << qPrintable(messages.texts().join('\n'));

    EXPECT_EQ(pack->img_bg.size(), pack->bagnum);
    EXPECT_EQ(pack->get_BoardImg(), &pack->img_bg.first());
    ASSERT_EQ(pack->imgstone_bk.size(), 2);
    EXPECT_EQ(pack->imgstone_wt.size(), 2);
    EXPECT_EQ(pack->get_BKStoneImg(), &pack->imgstone_bk.first());
    EXPECT_EQ(pack->bak_bmpList.size(), 12);
    EXPECT_EQ(pack->bmp_OK.size(), QSize(56, 28));
    // The point (0, 27) is the bottom left pixel of the 56x28 strip. Its alpha of 0 shows that the
    // key colour was turned into transparency.
    EXPECT_EQ(qAlpha(pack->bmp_OK.pixel(0, 27)), 0) << "the strip's key colour is transparent";
    EXPECT_EQ(pack->bmp_NO.size(), QSize(56, 28));
    EXPECT_EQ(pack->CURSOR_BK.image.size(), QSize(32, 32));
    EXPECT_FALSE(pack->atimg_wait.isEmpty());
    EXPECT_TRUE(pack->WAVEHANDLE_GO.startsWith("RIFF"));
    EXPECT_TRUE(pack->WAVEHANDLE_IC_CHK.startsWith("RIFF"));
    EXPECT_EQ(pack->bkimg_login.size(), 4);
    // Two groups of 4 and 3 faces, which match the files 1100 to 1103 and 1200 to 1202 expected in
    // other/faces below.
    EXPECT_EQ(pack->face_counts, (QList<int>{4, 3}));
    ASSERT_NE(pack->get_UsFace(), nullptr);
    // Without a key the lookup falls back to first_facekey, and a key that is not in the set gives
    // a null pointer, so callers must check the result.
    EXPECT_EQ(pack->get_UsFace(), pack->get_UsFace(pack->first_facekey));
    EXPECT_EQ(pack->get_UsFace("nobody"), nullptr);
    ASSERT_EQ(pack->CC_StoneList.size(), 2);
    EXPECT_EQ(pack->CC_StoneList.first().size(), 14);
    ASSERT_EQ(pack->CC_MenuStoneList.size(), 14);
    EXPECT_EQ(pack->CC_MenuStoneList.first().size(), QSize(16, 16));
    EXPECT_EQ(pack->IC_BoardList.size(), 3);
    EXPECT_EQ(pack->IC_MenuStoneList.size(), 12);

    EXPECT_EQ(folder.entries("other/faces"),
              (QStringList{"1100.gif", "1101.gif", "1102.gif", "1103.gif", "1200.gif", "1201.gif",
                           "1202.gif", "bt_cod.png", "bt_htp.png", "bt_max.png", "bt_stp.png"}));
    EXPECT_EQ(folder.entries("other/flash"),
              (QStringList{"bkfail.swf", "bkwin.swf", "he.swf", "rdfail.swf", "rdwin.swf",
                           "wtfail.swf", "wtwin.swf"}));
    EXPECT_TRUE(folder.exists("ZQGO.ico"));
    for (const char* ini : {"lang.ini", "servnet.ini", "wordshield.ini"})
        EXPECT_TRUE(folder.exists(ini)) << ini;

    // The dictionary reads lang.ini and removes it, so the file's existence has to be checked
    // before this line. The server list and the word shield do the same with their files.
    const TZQGOLangDic lang(folder.folder());
    EXPECT_FALSE(folder.exists("lang.ini"));
    EXPECT_EQ(lang.APP_TITLE, "ZQGo");
    QStringList emptyKeys;
// Run for each key of the list, this collects the names of empty texts, so a single failure names
// them all at once.
#define ZQGO_EXPECT_TEXT(section, key)                                                             \
    if (lang.key.isEmpty())                                                                        \
        emptyKeys << #key;
    ZQGO_LANG_TEXT_KEYS(ZQGO_EXPECT_TEXT)
#undef ZQGO_EXPECT_TEXT
    EXPECT_TRUE(emptyKeys.isEmpty()) << qPrintable(emptyKeys.join(' '));
    EXPECT_EQ(lang.CHAT_PRMSG[8][6], "That was very helpful.");
    EXPECT_EQ(lang.NTURL_WBHELP, "http://127.0.0.1/help");
    EXPECT_EQ(lang.get_RecUNTypeCaption(lang.HDSTR_ZQGOREC + "10101"), "Elementary-Openings");
    EXPECT_EQ(lang.get_ICRecUNTypeCaption(lang.HDSTR_ZQICQPUN + "30408"), "Master-Other");

    const TZQGoServerListDic servers(folder.folder());
    EXPECT_FALSE(folder.exists("servnet.ini"));
    ASSERT_EQ(servers.Server_List.size(), 1);
    ASSERT_EQ(servers.Server_List[0].Server_Rount.size(), 1);
    EXPECT_EQ(servers.Server_List[0].Server_Rount[0].SRount_IP, "127.0.0.1");
    // Reading the list selects no server, and -1 stands for that.
    EXPECT_EQ(servers.Server_Index, -1);

    const TZQWordShield words(folder.folder());
    EXPECT_FALSE(folder.exists("wordshield.ini"));
    EXPECT_TRUE(words.Is_InWordShield("a bad-word here"));

    // The settings defaults fit what the set delivers.
    TZQGOSettingInfoDic::set_SettingFileName(folder.file("ZQGo.INI"));
    const TZQGOSettingInfoDic settings(true);
    // The defaults are used as list indexes, so each must be smaller than the size of the list it
    // points into.
    EXPECT_LT(settings.INFO_SKIN_BOARD, pack->img_bg.size());
    EXPECT_LT(settings.INFO_CCSKIN_BOARD, pack->img_bg.size());
    EXPECT_LT(settings.INFO_SKIN_STONE, pack->imgstone_bk.size());
    EXPECT_LT(settings.INFO_ICSKIN_BOARD, pack->IC_BoardList.size());
    TZQGOSettingInfoDic::set_SettingFileName({});

    // Destroying the pack removes the two folders it filled. The folder above them and the icon
    // stay.
    pack.reset();
    EXPECT_FALSE(QDir(folder.file("other/faces")).exists());
    EXPECT_FALSE(QDir(folder.file("other/flash")).exists());
    EXPECT_TRUE(QDir(folder.file("other")).exists());
    EXPECT_TRUE(folder.exists("ZQGO.ico"));
}

TEST_F(ResourcePack, MissingLibraryStopsTheChainWithItsMessage) {
    const struct {
        const char* removed;
        const char* message;
    } cases[] = {
        {"libVantor5M.so", "libVantor5M.soNot Found!"},
        {"ZQGOA.dll", "ZQGOA.dllNot Found!"},
        {"ZQGOF.dll", "ZQGOF.dllNot Found!"},
        {"ZQCCS.dll", "ZQCCS.dll Not Found!"},
    };
    // A removed library would spoil the next case, so each case installs a folder of its own.
    for (const auto& c : cases) {
        ProgramFolderFixture own;
        ASSERT_TRUE(own.install());
        own.remove(c.removed);
        messages.clear();
        const TZQGoResourceMIX pack(own.folder());
        EXPECT_FALSE(pack.res_OK) << c.removed;
        // The whole text is compared, including the path in front and the missing or present blank
        // before Not. A single entry also shows that no later loader added a message of its own.
        EXPECT_EQ(messages.texts(), QStringList{own.folder() + c.message});
        // The two sides agree when the list is empty for ZQCCS.dll and filled in the other three
        // cases.
        EXPECT_EQ(pack.CC_StoneList.isEmpty(), QString(c.removed) == "ZQCCS.dll")
            << "the chess loaders run whatever the chain did";
        // This library comes early in the chain, so the stones, the sounds and the text files
        // behind it must all be missing. The chess pictures are there nonetheless.
        if (QString(c.removed) == "ZQGOA.dll") {
            EXPECT_TRUE(pack.imgstone_bk.isEmpty());
            EXPECT_TRUE(pack.WAVEHANDLE_GO.isEmpty());
            EXPECT_FALSE(own.exists("lang.ini"));
            EXPECT_EQ(pack.get_BoardImg(), nullptr);
            EXPECT_FALSE(pack.IC_NMStoneList.isEmpty());
        }
    }
}

TEST_F(ResourcePack, DamagedLibrariesFailCleanly) {
    // A real library is read first so that one case can be its first half, with a good start and
    // missing data behind it.
    const QByteArray stones = folder.read("ZQGOB.dll");
    // The last literal is split in two because a hex escape takes in all hex digits that follow,
    // and the E of ELF would be read as part of it.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"ZQGOB.dll", stones.left(stones.size() / 2)},
        {"ZQGOS.dll", QByteArray(5000, '\x5a')},
        {"libVantor5M.so", QByteArray("\x7f"
                                      "ELF garbage")},
    };
    for (const auto& c : cases) {
        ProgramFolderFixture own;
        ASSERT_TRUE(own.install());
        ASSERT_TRUE(own.write(c.name, c.bytes));
        messages.clear();
        const TZQGoResourceMIX pack(own.folder());
        EXPECT_FALSE(pack.res_OK) << c.name;
        // A damaged library gives the same message as a missing one, once, and loading ends
        // without a crash.
        EXPECT_EQ(messages.texts(), QStringList{own.folder() + c.name + "Not Found!"});
    }
}

TEST_F(ResourcePack, BoardsWithoutPicturesAreTheLoadsFailure) {
    // String 100 holds the number of boards and the pictures start at resource 3000. The four
    // scripts give a count of zero, a count of 2 with one picture, a count that is no number, and
    // a picture in PNG form where a JPEG is expected.
    const QString cases[] = {
        "STRINGTABLE\nBEGIN\n 100, \"0\"\nEND\n3000 RCDATA \"a.jpg\"\n",
        "STRINGTABLE\nBEGIN\n 100, \"2\"\nEND\n3000 RCDATA \"a.jpg\"\n",
        "STRINGTABLE\nBEGIN\n 100, \"x\"\nEND\n3000 RCDATA \"a.jpg\"\n",
        "STRINGTABLE\nBEGIN\n 100, \"1\"\nEND\n3000 RCDATA \"a.png\"\n",
    };
    platform::PeResourceFile boards;
    // The JPEG comes from the installed library, so it must be read before the loop replaces that
    // file.
    ASSERT_TRUE(boards.load(folder.file("ZQGOA.dll")));
    const QByteArray jpeg = boards.rawData(3000).value_or(QByteArray());
    for (const QString& script : cases) {
        replaceLibrary("ZQGOA.dll", script, {{"a.jpg", jpeg}, {"a.png", pngOf(8)}});
        messages.clear();
        const auto pack = build();
        EXPECT_FALSE(pack->res_OK) << qPrintable(script);
        // Unlike a missing library, this failure shows no message box, and res_OK alone tells of
        // it.
        EXPECT_TRUE(messages.texts().isEmpty());
        EXPECT_EQ(pack->get_BoardImg(), nullptr);
        // With a count of 2 the first picture was fine, yet it is not kept: the list is either
        // complete or empty.
        EXPECT_TRUE(pack->img_bg.isEmpty());
        EXPECT_TRUE(pack->imgstone_bk.isEmpty()) << "the chain stops at the boards";
    }
}

TEST_F(ResourcePack, AMissingStoneIsAnEmptyPictureAndTheChainGoesOn) {
    // The set announces one pair of stones but delivers just the white one, at resource 2000.
    replaceLibrary("ZQGOB.dll", "STRINGTABLE\nBEGIN\n 200, \"1\"\nEND\n2000 RCDATA \"w.png\"\n",
                   {{"w.png", pngOf(20)}});
    const auto pack = build();
    EXPECT_TRUE(pack->res_OK);
    EXPECT_TRUE(messages.texts().isEmpty());
    ASSERT_EQ(pack->imgstone_bk.size(), 1);
    ASSERT_EQ(pack->imgstone_wt.size(), 1);
    EXPECT_EQ(pack->get_BKStoneImg(), &pack->imgstone_bk.first());
    // The black stone keeps its place as a null image, so the same index still fits both lists.
    // The pointer is valid here, and callers have to test the image as well.
    EXPECT_TRUE(pack->get_BKStoneImg()->isNull());
    EXPECT_EQ(pack->get_WTStoneImg()->size(), QSize(20, 20));
    EXPECT_FALSE(pack->WAVEHANDLE_GO.isEmpty()) << "the loaders after the stones ran";
}

// Pictures the placeholder set draws for players: every piece of a set looks
// different, the marks and the shadow are see-through where a piece stands,
// and the strips have the sizes their dialogs cut them by.
TEST_F(ResourcePack, PlaceholderPicturesCanBeToldApartAndLeavePiecesVisible) {
    const auto pack = build();
    ASSERT_TRUE(pack->res_OK);
    // Compares each pair once, so 10 pictures take 45 comparisons. A list with fewer than two
    // pictures passes, so this says nothing about how many were loaded.
    const auto allDifferent = [](const QList<QImage>& pictures) {
        for (qsizetype i = 0; i < pictures.size(); ++i)
            for (qsizetype j = i + 1; j < pictures.size(); ++j)
                if (pictures[i] == pictures[j])
                    return false;
        return true;
    };
    for (const QList<QImage>& set : pack->IC_PtStoneList + pack->IC_3DStoneList)
        EXPECT_TRUE(allDifferent(set));
    EXPECT_TRUE(allDifferent(pack->IC_NMStoneList));
    for (const QList<QImage>& set : pack->CC_StoneList)
        EXPECT_TRUE(allDifferent(set));
    QList<QImage> faces;
    // The placeholder set uses the digits 0 to 9 as face keys, and the faces are copied into one
    // list to be compared with each other.
    for (int number = 0; number < 10; ++number) {
        const QImage* face = pack->get_UsFace(QString::number(number));
        ASSERT_NE(face, nullptr) << number;
        faces << *face;
    }
    EXPECT_TRUE(allDifferent(faces));

    const auto centreAlpha = [](const QImage& picture) {
        return picture.pixelColor(picture.width() / 2, picture.height() / 2).alpha();
    };
    // These pointers refer to members of the pack, which must stay alive while they are used.
    const QImage* overPieces[] = {&pack->IC_LTMARKSRC, &pack->IC_LTMARKDST, &pack->IC_DKMARK,
                                  &pack->IC_MOVMARKSRC, &pack->IC_3DSHADOW};
    for (const QImage* mark : overPieces) {
        ASSERT_FALSE(mark->isNull());
        EXPECT_EQ(centreAlpha(*mark), 0);
        // The second sample lies a quarter of the way down. For a mark of 40x40 the two points are
        // (20, 20) and (20, 10), so both the middle and the upper part of a piece stay visible.
        EXPECT_EQ(mark->pixelColor(mark->width() / 2, mark->height() / 4).alpha(), 0)
            << "a piece's head is hidden";
    }
    // Pieces and stones stand on a see-through ground and cover their middle.
    QList<QImage> standing = pack->imgstone_bk + pack->imgstone_wt + pack->IC_NMStoneList;
    for (const QList<QImage>& set : pack->CC_StoneList + pack->IC_PtStoneList)
        standing += set;
    // The corner must be fully transparent, while the middle needs an alpha above 200 and so may
    // be slightly see-through at smoothed edges or shading.
    for (const QImage& piece : standing) {
        EXPECT_EQ(piece.pixelColor(0, 0).alpha(), 0);
        EXPECT_GT(centreAlpha(piece), 200);
    }

    EXPECT_EQ(pack->trs_virmoney.size(), QSize(480, 40));
    EXPECT_EQ(pack->BebBmp_Money.size(), QSize(288, 40));
    EXPECT_EQ(pack->bmp_OK.size(), QSize(56, 28));
    EXPECT_EQ(pack->bmp_OK.pixelColor(0, 27).alpha(), 0) << "the strip's key colour";
}

TEST_F(ResourcePack, UserPicturesKeepTheFirstOfARepeatedKeyAndMayBeNone) {
    // Strings 101 and 102 are the keys of bitmaps 1001 and 1002, and here both are the same. The
    // sides of 10 and 12 pixels show which bitmap was kept.
    replaceLibrary("ZQGOP.dll",
                   "STRINGTABLE\nBEGIN\n 100, \"2\"\n 101, \"same\"\n 102, \"same\"\nEND\n"
                   "1001 BITMAP \"a.bmp\"\n1002 BITMAP \"b.bmp\"\n",
                   {{"a.bmp", bmpOf(10, Qt::blue)}, {"b.bmp", bmpOf(12, Qt::green)}});
    {
        // The inner block ends this pack before the library is replaced for the second part.
        const auto pack = build();
        EXPECT_TRUE(pack->res_OK);
        ASSERT_NE(pack->get_UsFace("same"), nullptr);
        EXPECT_EQ(pack->get_UsFace("same")->size(), QSize(10, 10));
        EXPECT_EQ(pack->User_FaceImg.size(), 1);
    }
    // No user pictures is a valid set, in contrast to a board count of zero, which makes the load
    // fail. The lookup without a key then has nothing to fall back on and returns null.
    replaceLibrary("ZQGOP.dll", "STRINGTABLE\nBEGIN\n 100, \"0\"\nEND\n");
    const auto pack = build();
    EXPECT_TRUE(pack->res_OK);
    EXPECT_TRUE(pack->first_facekey.isEmpty());
    EXPECT_EQ(pack->get_UsFace(), nullptr);
}

TEST_F(ResourcePack, TextLibraryWithoutTheWordListStopsAfterTheOthers) {
    // Resources 100 and 200 deliver the language and server files. The third one, for the word
    // list, is left out of the script.
    replaceLibrary("VAZUZ.dll", "100 RCDATA \"l.ini\"\n200 RCDATA \"s.ini\"\n",
                   {{"l.ini", "[APP]\r\nAPP_TITLE=x\r\n"}, {"s.ini", "[TEST]\r\n"}});
    const auto pack = build();
    EXPECT_FALSE(pack->res_OK);
    EXPECT_EQ(messages.texts(), QStringList{folder.folder() + "VAZUZ.dllhave error please redown"});
    // The files are written one after another, so the two before the failure are already in the
    // folder and are not taken back.
    EXPECT_TRUE(folder.exists("lang.ini"));
    EXPECT_TRUE(folder.exists("servnet.ini"));
    EXPECT_FALSE(folder.exists("wordshield.ini"));
}

TEST_F(ResourcePack, DisplaySettersFollowTheirRules) {
    auto pack = build();
    ASSERT_TRUE(pack->res_OK);
    EXPECT_EQ(pack->now_shadow, 9);
    EXPECT_EQ(pack->CC_Board3D, 45);
    // The argument acts as a switch and is not stored as it is: 0 sets the shadow to 0, and 1 sets
    // it to 8.
    pack->set_CCHsSkinShadow(0);
    EXPECT_EQ(pack->CC_NowShaDow, 0);
    pack->set_CCHsSkinShadow(1);
    EXPECT_EQ(pack->CC_NowShaDow, 8);
    // The value 3 is not accepted, so the 45 from the start stays.
    pack->set_CCHsSkinBD3D(3);
    EXPECT_EQ(pack->CC_Board3D, 45);
    pack->set_BoardImg(3);
    EXPECT_EQ(pack->get_BoardImg(), &pack->img_bg[3]);
    // The size is one past the last valid index, the nearest value that must be refused. The
    // earlier choice of board 3 remains in force.
    pack->set_BoardImg(int(pack->img_bg.size()));
    EXPECT_EQ(pack->get_BoardImg(), &pack->img_bg[3])
        << "an index outside the list changes nothing";
    // Index 1 is the second and last stone of the installed set, and the white stone follows it.
    pack->set_StoneImg(1);
    EXPECT_EQ(pack->get_WTStoneImg(), &pack->imgstone_wt[1]);
}
