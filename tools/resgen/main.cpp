// Writes the inputs of the placeholder resource set: for each of the thirteen
// resource libraries a folder with its pictures, sounds and texts and the
// resource script that the mingw resource compiler turns into the library.
// The texts come from the tables in tools/resgen/texts; the output depends on
// nothing but this program and those tables, so every build is the same.

#include "shell/CZQGOLangDicKeys.h"
#include "tools/resgen/ButtonPictures.h"
#include "tools/resgen/GamePictures.h"
#include "tools/resgen/PlaceholderMedia.h"
#include "tools/resgen/TextTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <cstdio>
#include <optional>

namespace {

using namespace placeholder;

// Collects the strings and binary items of one library in memory; nothing reaches the disk until
// write(). Within a type an ID should be used once: a repeated string replaces the earlier one,
// while a repeated item is listed twice in the script.
class ResourceLibrary {
public:
    explicit ResourceLibrary(const QString& name) : name_(name) {}

    void text(int id, const QString& value) { strings_.insert(id, value); }
    void count(int id, int value) { text(id, QString::number(value)); }
    // Only the pointer to `extension` is stored, so it must outlive the library; string literals
    // do.
    void rcdata(int id, const QByteArray& bytes, const char* extension) {
        items_.append({QStringLiteral("RCDATA"), id, extension, bytes});
    }
    // The conversion to BMP drops alpha, so pictures that need transparency go through rcdata() as
    // PNG or GIF instead.
    void bitmap(int id, const QImage& image) {
        items_.append({QStringLiteral("BITMAP"), id, "bmp", placeholder::bmp(image)});
    }
    void sound(int id, const QByteArray& wave) {
        items_.append({QStringLiteral("WAVE"), id, "wav", wave});
    }

    // Writes the item files first and the script last, stopping at the first failure. Files
    // already written stay, and files left by an earlier run under other names are not removed.
    bool write(const QString& root) const {
        const QString folder = root + QLatin1Char('/') + name_;
        if (!QDir().mkpath(folder))
            return false;
        QString script;
        if (!strings_.isEmpty()) {
            script += QStringLiteral("STRINGTABLE\nBEGIN\n");
            // The map walks the IDs in ascending order, whatever order they were added in.
            for (auto it = strings_.cbegin(); it != strings_.cend(); ++it) {
                QString quoted = it.value();
                // A quote inside a script string is written twice: say "hi" becomes say ""hi"".
                quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                // The text is filled in last, so a percent sign with a digit inside it is not
                // taken for a placeholder.
                script += QStringLiteral("  %1, \"%2\"\n").arg(it.key()).arg(quoted);
            }
            script += QStringLiteral("END\n");
        }
        for (const Item& item : items_) {
            // Type, ID and extension form the name, as in rcdata_3000.jpg, so one ID can serve a
            // bitmap and an rcdata item without the files colliding.
            const QString file = QStringLiteral("%1_%2.%3")
                                     .arg(item.type.toLower())
                                     .arg(item.id)
                                     .arg(item.extension);
            if (!writeFile(folder + QLatin1Char('/') + file, item.bytes))
                return false;
            // The script names the file without a folder, so the resource compiler has to look for
            // it beside the script.
            script += QStringLiteral("%1 %2 \"%3\"\n").arg(item.id).arg(item.type, file);
        }
        // Latin-1 is enough while the strings are digits and plain English. Text beyond it would
        // be lost here, so such text travels as an rcdata item, the way texts() does it.
        return writeFile(folder + QLatin1Char('/') + name_ + QStringLiteral(".rc"),
                         script.toLatin1());
    }

    // A short write counts as a failure, just like a file that cannot be opened.
    static bool writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(bytes) == bytes.size();
    }

private:
    struct Item {
        QString type;
        int id;
        const char* extension;
        QByteArray bytes;
    };
    QString name_;
    QMap<int, QString> strings_;
    QList<Item> items_;
};

const QColor kBlack(20, 20, 20);
const QColor kWhite(245, 245, 240);

// How many of each kind the set holds; the settings defaults need board 3
// (Go) and 11 (Chinese chess), stone set 1 and international-chess board set
// 2; the settings dialog two standing piece sets to choose from.
constexpr int kBoards = 12;
constexpr int kStoneSets = 2;
// One entry per face group, giving its number of faces; faces() takes the number of groups from
// the length of this array.
constexpr int kFaceGroups[] = {4, 3};
constexpr int kUserPictures = 10;
constexpr int kChinesePieceSets = 2;
constexpr int kInternationalBoardSets = 3;
constexpr int kFlatPieceSets = 1;
constexpr int kSolidPieceSets = 2;

// The string 100 holds the number of boards and the pictures run on from 3000 without gaps, so 12
// boards end at 3011. Keeping the count and the loop on the same constant keeps them in step.
ResourceLibrary boards() {
    ResourceLibrary lib(QStringLiteral("ZQGOA"));
    lib.count(100, kBoards);
    for (int k = 0; k < kBoards; ++k)
        lib.rcdata(3000 + k, jpeg(wood(560, 560, k)), "jpg");
    return lib;
}

// Black stones start at 1000 and white ones at 2000; the set number is added to both, so the two
// colours of a set share their last digits.
ResourceLibrary stones() {
    ResourceLibrary lib(QStringLiteral("ZQGOB"));
    lib.count(200, kStoneSets);
    for (int k = 0; k < kStoneSets; ++k) {
        lib.rcdata(1000 + k, png(stone(48, true, k)), "png");
        lib.rcdata(2000 + k, png(stone(48, false, k)), "png");
    }
    return lib;
}

ResourceLibrary skinButtons() {
    ResourceLibrary lib(QStringLiteral("ZQGOBN"));
    // The seed is the offset from 3001. The grounds are picked by it to suit the captions, so
    // shifting these IDs would put captions on the wrong ground.
    for (int id = 3001; id <= 3012; ++id)
        lib.bitmap(id, backdrop(64, 64, id - 3001));
    lib.rcdata(3013, png(buttonGround(96, 32, 0, 0)), "png");
    // The disabled ground comes first, then each tone takes a step of four: dark 11002 to 11004,
    // light A 11006 to 11008, light B 11010 to 11012. The IDs 11005 and 11009 stay empty.
    lib.rcdata(11001, png(buttonGround(80, 24, 3, 0)), "png");
    // Dark, light A and light B skins, each normal, hot and pressed.
    for (int tone = 0; tone < 3; ++tone)
        for (int state = 0; state < 3; ++state)
            lib.rcdata(11002 + 4 * tone + state, png(buttonGround(80, 24, tone, state)), "png");
    return lib;
}

ResourceLibrary userTypes() {
    ResourceLibrary lib(QStringLiteral("ZQMGP"));
    // Cut by the main window into 15 rows of 20 icons of 16 pixels.
    lib.bitmap(100, userTypeSheet(16, 20, 15));
    return lib;
}

ResourceLibrary icons() {
    ResourceLibrary lib(QStringLiteral("ZQGOC"));
    // The ID doubles as the colour seed of the inner ring, here hue 90.
    lib.rcdata(12510, ico(disc(32, kBlack, kWhite, 12510)), "ico");
    // Cut by the main window into 16 icons of 16 pixels.
    lib.bitmap(4000, roomIconStrip(16, 16));
    lib.bitmap(4002, panel(16 * 12, 16, 4002));
    lib.rcdata(1001, png(resultPlate(120, 60, QStringLiteral("Win"), QColor(40, 150, 70))), "png");
    lib.rcdata(1002, png(resultPlate(120, 60, QStringLiteral("Loss"), QColor(190, 50, 40))), "png");
    lib.rcdata(1003, png(resultPlate(120, 60, QStringLiteral("Draw"), QColor(120, 120, 130))),
               "png");
    // The money steps and their clear button, the largest amount, and the
    // three bet shares, as the money and bet dialogs cut them.
    lib.bitmap(2001, labelledStrip({QStringLiteral("+1K"), QStringLiteral("+10K"),
                                    QStringLiteral("+100K"), QStringLiteral("+1M"),
                                    QStringLiteral("+10M"), QStringLiteral("Clear")},
                                   80, 40));
    lib.bitmap(2002, labelledStrip({QStringLiteral("Max")}, 80, 40));
    lib.bitmap(2003,
               labelledStrip({QStringLiteral("All"), QStringLiteral("Half"), QStringLiteral("1/4")},
                             96, 40));
    lib.rcdata(2004, png(betDecoration(32, 0)), "png");
    lib.rcdata(2005, png(betDecoration(32, 1)), "png");
    lib.rcdata(12600, png(stone(48, true, 0)), "png");
    lib.rcdata(12601, png(chinesePiece(48, QStringLiteral("帥"), true, 0)), "png");
    lib.rcdata(12602, png(chessFigure(48, 3, true, false, 0)), "png");
    lib.bitmap(1111, confirmStrip(28));
    // The bet sides: black, black chosen, white, white chosen; then the divider.
    for (int i = 0; i < 4; ++i)
        lib.rcdata(6001 + i, png(betSide(48, i < 2, i % 2 == 1)), "png");
    lib.rcdata(6005, png(betDecoration(24, 2)), "png");
    // Each button picture with its disabled form in the second list. The
    // direction pictures stand on step buttons of 22 pixels, the tool pictures
    // on the board corners' buttons of 16 and 18.
    const struct {
        int first, disabledFirst, count, side;
        // The three drawing functions share this signature, which lets one loop serve them all.
        QImage (*draw)(int side, int index, bool enabled);
    } iconLists[] = {{12001, 12101, 9, 22, directionIcon},
                     {12050, 12150, 13, 16, toolIcon},
                     {12301, 12401, 13, 16, buttonIcon}};
    for (const auto& list : iconLists)
        for (int i = 0; i < list.count; ++i) {
            lib.rcdata(list.first + i, png(list.draw(list.side, i, true)), "png");
            lib.rcdata(list.disabledFirst + i, png(list.draw(list.side, i, false)), "png");
        }
    QImage clear(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill the picture would be neither
    // transparent nor the same in every build.
    clear.fill(Qt::transparent);
    lib.rcdata(9999, png(clear), "png");
    // White stands at index 0 and is therefore transparent outside the disc. The near-white at
    // index 3 draws the core and stays visible.
    lib.rcdata(7001,
               gif(32, 32, {Qt::white, QColor(40, 90, 200), QColor(120, 170, 240), kWhite}, 7),
               "gif");
    return lib;
}

ResourceLibrary sounds() {
    ResourceLibrary lib(QStringLiteral("ZQGOD"));
    // The IDs have gaps, so they are listed rather than counted. A new sound needs only its ID
    // here.
    const int ids[] = {6000, 6001, 6002, 6003, 7004, 7005, 7006, 7008, 7009, 7010, 7011,
                       7012, 7013, 7014, 7015, 7016, 7017, 7018, 7019, 7020, 7021, 7023,
                       7024, 7025, 7026, 7027, 7028, 7029, 7030, 7031, 7032, 7033, 7034,
                       7035, 7036, 7501, 7502, 7503, 7504, 7601, 7602, 7603, 7604};
    // The last two digits set the pitch: 6001, 7501 and 7601 all get 320. Since wave() rounds to
    // whole samples, near pitches can fall together, as 7030 to 7035 do with a period of 8. At 150
    // milliseconds each sound has 1200 samples.
    for (int id : ids)
        lib.sound(id, wave(300 + (id % 100) * 20, 150));
    return lib;
}

// Every key the client reads from the language file, as "SECTION/KEY".
QStringList languageKeys() {
    QStringList keys;
// The key list in the header calls this macro with a section and a key, and the preprocessor joins
// both into one "SECTION/KEY" literal. A key added to that list is thus demanded from the language
// table without a change here.
#define ZQGO_LANG_KEY(sec, key) keys << QStringLiteral(#sec "/" #key);
    ZQGO_LANG_TEXT_KEYS(ZQGO_LANG_KEY)
#undef ZQGO_LANG_KEY
    for (int group = 1; group <= 8; ++group)
        for (int phrase = 0; phrase <= 6; ++phrase)
            keys << QStringLiteral("CHAT/CHAT_%1_%2").arg(group).arg(phrase);
    // The level count differs by game, the other keys do not: two general keys, the levels and
    // eight kinds make 17 keys for the first game and 15 for each of the others.
    const struct {
        const char* game;
        int levels;
    } games[] = {{"ZQGO", 7}, {"ZQCC", 5}, {"ZQIC", 5}};
    for (const auto& g : games) {
        keys << QStringLiteral("ZQREC/%1_RECSL_KEY").arg(g.game)
             << QStringLiteral("ZQREC/%1_QPUNSL_KEY").arg(g.game);
        for (int level = 1; level <= g.levels; ++level)
            keys << QStringLiteral("ZQREC/%1_RECLV_%2").arg(g.game).arg(level);
        for (int kind = 1; kind <= 8; ++kind)
            keys << QStringLiteral("ZQREC/%1_RECSD_%2").arg(g.game).arg(kind);
    }
    return keys;
}

QStringList updaterKeys() {
    QStringList keys;
    // These must match the table letter for letter, unusual spellings included, because textFile()
    // rejects a key that differs on either side.
    for (const char* key : {"UP_NETADDROFFICAL", "LNG_UPLV", "UP_CHECK", "UP_UPPRG", "UP_CONTING",
                            "UP_CONTED", "UP_CANCEL", "UP_DOWNING", "UP_NETERROR"})
        keys << QStringLiteral("UPPRG/") + QLatin1String(key);
    return keys;
}

// Reads one table of the text folder; when `expected` is given, the table
// must hold exactly those keys, so a reader never meets a missing text.
std::optional<QByteArray> textFile(const QString& folder, const char* name,
                                   const QStringList& expected = {}) {
    TextTable table;
    if (!table.load(folder + QLatin1Char('/') + QLatin1String(name))) {
        // The error text already carries the path and, for a bad line, its number.
        std::fprintf(stderr, "%s\n", qPrintable(table.error()));
        return std::nullopt;
    }
    // An empty list skips the comparison, so such a table only has to parse.
    if (!expected.isEmpty()) {
        const QStringList keys = table.keys();
        QStringList missing, unknown;
        for (const QString& key : expected)
            if (!keys.contains(key))
                missing << key;
        for (const QString& key : keys)
            if (!expected.contains(key))
                unknown << key;
        // Both lists are printed in full before giving up, so one run shows what is missing and
        // what is left over.
        for (const QString& key : missing)
            std::fprintf(stderr, "%s: no text for %s\n", name, qPrintable(key));
        for (const QString& key : unknown)
            std::fprintf(stderr, "%s: %s is not read by anyone\n", name, qPrintable(key));
        if (!missing.isEmpty() || !unknown.isEmpty())
            return std::nullopt;
    }
    return table.text();
}

std::optional<ResourceLibrary> texts(const QString& folder) {
    // The four tables are read before any result is looked at, so the complaints about each of
    // them appear in one run.
    const auto lang = textFile(folder, "lang.ini", languageKeys());
    const auto servers = textFile(folder, "servnet.ini");
    const auto words = textFile(folder, "wordshield.ini");
    const auto updater = textFile(folder, "uplang.ini", updaterKeys());
    if (!lang || !servers || !words || !updater)
        return std::nullopt;
    ResourceLibrary lib(QStringLiteral("VAZUZ"));
    lib.rcdata(100, *lang, "ini");
    lib.rcdata(200, *servers, "ini");
    lib.rcdata(300, *words, "ini");
    lib.rcdata(400, *updater, "ini");
    return lib;
}

ResourceLibrary faces() {
    // String 100 holds the number of groups, 201 onwards their sizes and 301 onwards their names.
    ResourceLibrary lib(QStringLiteral("ZQGOF"));
    const int groups = int(std::size(kFaceGroups));
    lib.count(100, groups);
    for (int g = 0; g < groups; ++g) {
        lib.count(201 + g, kFaceGroups[g]);
        lib.text(301 + g, QStringLiteral("Faces %1").arg(g + 1));
        for (int j = 0; j < kFaceGroups[g]; ++j) {
            // A group has room for 100 IDs: the first runs from 1100 to 1103, the second from 1200
            // to 1202.
            const int id = 1100 + 100 * g + j;
            // The face number counts on across groups, 0 to 3 and then 4 to 6. It steps by the
            // size of the first group, so numbers stay distinct only while no group before the
            // last is larger than the first.
            lib.rcdata(id,
                       gif(chatFace(24, g * kFaceGroups[0] + j),
                           {Qt::white, QColor(250, 200, 40), QColor(230, 150, 20), kBlack}),
                       "gif");
        }
    }
    return lib;
}

// The invitation and competition dialogs draw black captions over their
// scenes: those lie under a pale wash.
QImage paleScene(int width, int height, int seed) {
    QImage image = scene(width, height, seed);
    QPainter painter(&image);
    // An opacity of 200 out of 255 lifts dark tones far up: a channel of 80 becomes about 217.
    painter.fillRect(image.rect(), QColor(255, 255, 255, 200));
    return image;
}

// Seeds differ between the pictures: 0 to 3 for the full scenes, 5 for the small pale one and 6 to
// 11 for the larger pale ones. JPEG suits them, as none needs transparency.
ResourceLibrary backgrounds() {
    ResourceLibrary lib(QStringLiteral("ZQGOS"));
    for (int id = 1001; id <= 1004; ++id)
        lib.rcdata(id, jpeg(scene(640, 420, id - 1001)), "jpg");
    lib.rcdata(1011, jpeg(paleScene(360, 200, 5)), "jpg");
    for (int id = 1012; id <= 1017; ++id)
        lib.rcdata(id, jpeg(paleScene(400, 300, id - 1006)), "jpg");
    return lib;
}

// Seven IDs from 1001 to 1007 with the same 17 bytes, so a lookup finds a valid file that shows
// nothing.
ResourceLibrary animations() {
    ResourceLibrary lib(QStringLiteral("ZQGOK"));
    for (int i = 0; i < 7; ++i)
        lib.rcdata(1001 + i, swf(), "swf");
    return lib;
}

ResourceLibrary userPictures() {
    ResourceLibrary lib(QStringLiteral("ZQGOP"));
    lib.count(100, kUserPictures);
    for (int k = 0; k < kUserPictures; ++k) {
        // Keyed by the face number that user records carry.
        lib.text(101 + k, QString::number(k));
        lib.bitmap(1001 + k, portrait(64, k));
    }
    return lib;
}

ResourceLibrary chinesePieces() {
    ResourceLibrary lib(QStringLiteral("ZQCCS"));
    const QColor riverInk(70, 50, 30);
    lib.rcdata(900, png(inscription(120, 40, QStringLiteral("楚河"), riverInk)), "png");
    lib.rcdata(901, png(inscription(120, 40, QStringLiteral("漢界"), riverInk)), "png");
    lib.count(600, kChinesePieceSets);
    // General, advisor, elephant, horse, chariot, cannon, soldier: red, then black.
    const QString characters[] = {QStringLiteral("帥仕相傌俥炮兵"),
                                  QStringLiteral("將士象馬車砲卒")};
    for (int s = 0; s < kChinesePieceSets; ++s) {
        // Kinds step by 100 and sets by 1, so the red general of set 0 is 1001 and the black
        // soldier of set 1 is 2302. That leaves room for 100 sets.
        for (int i = 0; i < 14; ++i) {
            const bool red = i < 7;
            // Taking one QChar works because each of these characters is a single UTF-16 unit. For
            // i = 9 the index is 2 in the black row, which gives 象.
            const QString character = characters[red ? 0 : 1].mid(i % 7, 1);
            lib.rcdata(1001 + 100 * i + s, png(chinesePiece(48, character, red, s)), "png");
        }
    }
    return lib;
}

ResourceLibrary internationalPieces() {
    ResourceLibrary lib(QStringLiteral("ZQICS"));
    // Shadow, last-move target and source, hover, move target and the selected square.
    lib.rcdata(3000, png(footShadow(64)), "png");
    // The last-move target is drawn thicker and more opaque than its source, so the two ends of a
    // move can be told apart.
    lib.rcdata(3100, png(cornerMarks(64, QColor(20, 90, 230, 230), 5)), "png");
    lib.rcdata(3200, png(cornerMarks(64, QColor(20, 90, 230, 150), 3)), "png");
    lib.rcdata(3300, png(outline(64, QColor(250, 250, 250, 170), 2)), "png");
    lib.rcdata(3400, png(targetRing(64, QColor(30, 150, 60, 130))), "png");
    lib.rcdata(3500, png(outline(64, QColor(30, 150, 60, 200), 4)), "png");
    lib.count(600, kInternationalBoardSets);
    lib.count(700, kFlatPieceSets);
    lib.count(800, kSolidPieceSets);
    // A board set is three bitmaps with the same last digits: margin, light square and dark
    // square. Set 2 is 1003, 1103 and 1203.
    for (int b = 0; b < kInternationalBoardSets; ++b) {
        lib.bitmap(1001 + b, wood(64, 64, b));
        lib.bitmap(1101 + b, chessSquare(64, true, b));
        lib.bitmap(1201 + b, chessSquare(64, false, b));
    }
    // Pieces 0 to 5 white king, queen, bishop, knight, rook, pawn; 6 to 11 black.
    const auto pieceSet = [&](int base, int set, bool solid) {
        // The ID is built as for the Chinese pieces. The black knight is i = 9, so flat set 0 puts
        // it at 10901; the white queen of solid set 1 is 20102.
        for (int i = 0; i < 12; ++i)
            lib.rcdata(base + 100 * i + set, png(chessFigure(56, i % 6, i < 6, solid, set)), "png");
    };
    for (int p = 0; p < kFlatPieceSets; ++p)
        pieceSet(10001, p, false);
    for (int d = 0; d < kSolidPieceSets; ++d)
        pieceSet(20001, d, true);
    // A smaller copy of flat set 0, 48 pixels instead of 56. There is one such set, so the IDs run
    // straight from 30001 to 30012.
    for (int i = 0; i < 12; ++i)
        lib.rcdata(30001 + i, png(chessFigure(48, i % 6, i < 6, false, 0)), "png");
    return lib;
}

} // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; nothing is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads the platform name while this object is built, so the variable has to be set before
    // it.
    QGuiApplication app(argc, argv);
    // Checked after the application exists, because Qt removes its own options from the arguments.
    // Wrong usage exits with 2, other failures with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <text folder> <output folder>\n", argv[0]);
        return 2;
    }
    // Must come before the libraries are built, since figures, characters and labels are drawn
    // with these fonts.
    if (!loadFonts(QStringLiteral(ZQ_FIGURE_FONT), QStringLiteral(ZQ_CHINESE_FONT))) {
        std::fprintf(stderr, "cannot load the fonts %s and %s\n", ZQ_FIGURE_FONT, ZQ_CHINESE_FONT);
        return 1;
    }
    const QString textFolder = QString::fromLocal8Bit(argv[1]);
    const QString root = QString::fromLocal8Bit(argv[2]);
    // Read before any picture is drawn, so a faulty table ends the run early with the output
    // folder untouched.
    const std::optional<ResourceLibrary> languageTexts = texts(textFolder);
    if (!languageTexts)
        return 1;
    // The whole set is built in memory before the first write, and the texts are dereferenced only
    // after the check above.
    const ResourceLibrary libraries[] = {
        boards(),
        stones(),
        skinButtons(),
        userTypes(),
        icons(),
        sounds(),
        *languageTexts,
        faces(),
        backgrounds(),
        animations(),
        userPictures(),
        chinesePieces(),
        internationalPieces(),
    };
    // Stops at the first library that fails; folders written before it remain, so a non-zero exit
    // means the output may be incomplete.
    for (const ResourceLibrary& lib : libraries) {
        if (!lib.write(root)) {
            std::fprintf(stderr, "cannot write the resource set into %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
