// Writes the inputs of the placeholder resource set: for each of the thirteen
// resource libraries a folder with its pictures, sounds and texts and the
// resource script that the mingw resource compiler turns into the library.
// The texts come from the tables in tools/resgen/texts; the output depends on
// nothing but this program and those tables, so every build is the same.

#include "shell/CZQGOLangDicKeys.h"
#include "tools/resgen/PlaceholderMedia.h"
#include "tools/resgen/TextTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <cstdio>
#include <optional>

namespace {

using namespace placeholder;

class ResourceLibrary {
public:
    explicit ResourceLibrary(const QString& name) : name_(name) {}

    void text(int id, const QString& value) { strings_.insert(id, value); }
    void count(int id, int value) { text(id, QString::number(value)); }
    void rcdata(int id, const QByteArray& bytes, const char* extension) {
        items_.append({QStringLiteral("RCDATA"), id, extension, bytes});
    }
    void bitmap(int id, const QImage& image) {
        items_.append({QStringLiteral("BITMAP"), id, "bmp", placeholder::bmp(image)});
    }
    void sound(int id, const QByteArray& wave) {
        items_.append({QStringLiteral("WAVE"), id, "wav", wave});
    }

    bool write(const QString& root) const {
        const QString folder = root + QLatin1Char('/') + name_;
        if (!QDir().mkpath(folder))
            return false;
        QString script;
        if (!strings_.isEmpty()) {
            script += QStringLiteral("STRINGTABLE\nBEGIN\n");
            for (auto it = strings_.cbegin(); it != strings_.cend(); ++it) {
                QString quoted = it.value();
                quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                script += QStringLiteral("  %1, \"%2\"\n").arg(it.key()).arg(quoted);
            }
            script += QStringLiteral("END\n");
        }
        for (const Item& item : items_) {
            const QString file = QStringLiteral("%1_%2.%3")
                                     .arg(item.type.toLower())
                                     .arg(item.id)
                                     .arg(item.extension);
            if (!writeFile(folder + QLatin1Char('/') + file, item.bytes))
                return false;
            script += QStringLiteral("%1 %2 \"%3\"\n").arg(item.id).arg(item.type, file);
        }
        return writeFile(folder + QLatin1Char('/') + name_ + QStringLiteral(".rc"),
                         script.toLatin1());
    }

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
const QColor kRed(200, 40, 30);

// How many of each kind the set holds; the settings defaults need board 3,
// stone set 1 and international-chess board set 2; the settings dialog two
// standing piece sets to choose from.
constexpr int kBoards = 4;
constexpr int kStoneSets = 2;
constexpr int kFaceGroups[] = {4, 3};
constexpr int kUserPictures = 2;
constexpr int kChinesePieceSets = 2;
constexpr int kInternationalBoardSets = 3;
constexpr int kFlatPieceSets = 1;
constexpr int kSolidPieceSets = 2;

void pngs(ResourceLibrary& lib, int first, int count, int step, int width, int height) {
    for (int i = 0; i < count; ++i)
        lib.rcdata(first + i * step, png(panel(width, height, first + i * step)), "png");
}

ResourceLibrary boards() {
    ResourceLibrary lib(QStringLiteral("ZQGOA"));
    lib.count(100, kBoards);
    for (int k = 0; k < kBoards; ++k)
        lib.rcdata(3000 + k, jpeg(board(560, 560, k)), "jpg");
    return lib;
}

ResourceLibrary stones() {
    ResourceLibrary lib(QStringLiteral("ZQGOB"));
    lib.count(200, kStoneSets);
    for (int k = 0; k < kStoneSets; ++k) {
        lib.rcdata(1000 + k, png(disc(48, kBlack, kBlack.lighter(300), k)), "png");
        lib.rcdata(2000 + k, png(disc(48, kWhite, kWhite.darker(150), k)), "png");
    }
    return lib;
}

ResourceLibrary skinButtons() {
    ResourceLibrary lib(QStringLiteral("ZQGOBN"));
    for (int id = 3001; id <= 3012; ++id)
        lib.bitmap(id, panel(64, 64, id));
    lib.rcdata(3013, png(panel(96, 32, 3013)), "png");
    for (int id : {11001, 11002, 11003, 11004, 11006, 11007, 11008, 11010, 11011, 11012})
        lib.rcdata(id, png(panel(80, 24, id)), "png");
    return lib;
}

ResourceLibrary userTypes() {
    ResourceLibrary lib(QStringLiteral("ZQMGP"));
    lib.bitmap(100, panel(16 * 8, 16, 100));
    return lib;
}

ResourceLibrary icons() {
    ResourceLibrary lib(QStringLiteral("ZQGOC"));
    lib.rcdata(12510, ico(disc(32, kBlack, kWhite, 12510)), "ico");
    lib.bitmap(4000, panel(16 * 12, 16, 4000));
    lib.bitmap(4002, panel(16 * 12, 16, 4002));
    pngs(lib, 1001, 3, 1, 120, 60);
    lib.bitmap(2001, panel(32, 32, 2001));
    lib.bitmap(2002, panel(32, 32, 2002));
    lib.bitmap(2003, panel(32, 32, 2003));
    pngs(lib, 2004, 2, 1, 32, 32);
    pngs(lib, 12600, 3, 1, 48, 48);
    QImage strip = panel(112, 28, 1111);
    for (int x = 0; x < 56; ++x)
        strip.setPixelColor(x, 27, QColor(255, 0, 255));
    lib.bitmap(1111, strip);
    pngs(lib, 6001, 5, 1, 24, 24);
    pngs(lib, 12001, 9, 1, 24, 24);
    pngs(lib, 12101, 9, 1, 24, 24);
    pngs(lib, 12050, 13, 1, 24, 24);
    pngs(lib, 12150, 13, 1, 24, 24);
    pngs(lib, 12301, 13, 1, 16, 16);
    pngs(lib, 12401, 13, 1, 16, 16);
    QImage clear(16, 16, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    lib.rcdata(9999, png(clear), "png");
    lib.rcdata(7001,
               gif(32, 32, {Qt::white, QColor(40, 90, 200), QColor(120, 170, 240), kWhite}, 7),
               "gif");
    return lib;
}

ResourceLibrary sounds() {
    ResourceLibrary lib(QStringLiteral("ZQGOD"));
    const int ids[] = {6000, 6001, 6002, 6003, 7004, 7005, 7006, 7008, 7009, 7010, 7011,
                       7012, 7013, 7014, 7015, 7016, 7017, 7018, 7019, 7020, 7021, 7023,
                       7024, 7025, 7026, 7027, 7028, 7029, 7030, 7031, 7032, 7033, 7034,
                       7035, 7036, 7501, 7502, 7503, 7504, 7601, 7602, 7603, 7604};
    for (int id : ids)
        lib.sound(id, wave(300 + (id % 100) * 20, 150));
    return lib;
}

// Every key the client reads from the language file, as "SECTION/KEY".
QStringList languageKeys() {
    QStringList keys;
#define ZQGO_LANG_KEY(sec, key) keys << QStringLiteral(#sec "/" #key);
    ZQGO_LANG_TEXT_KEYS(ZQGO_LANG_KEY)
#undef ZQGO_LANG_KEY
    for (int group = 1; group <= 8; ++group)
        for (int phrase = 0; phrase <= 6; ++phrase)
            keys << QStringLiteral("CHAT/CHAT_%1_%2").arg(group).arg(phrase);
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
        std::fprintf(stderr, "%s\n", qPrintable(table.error()));
        return std::nullopt;
    }
    if (!expected.isEmpty()) {
        const QStringList keys = table.keys();
        QStringList missing, unknown;
        for (const QString& key : expected)
            if (!keys.contains(key))
                missing << key;
        for (const QString& key : keys)
            if (!expected.contains(key))
                unknown << key;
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
    ResourceLibrary lib(QStringLiteral("ZQGOF"));
    const int groups = int(std::size(kFaceGroups));
    lib.count(100, groups);
    for (int g = 0; g < groups; ++g) {
        lib.count(201 + g, kFaceGroups[g]);
        lib.text(301 + g, QStringLiteral("Faces %1").arg(g + 1));
        for (int j = 0; j < kFaceGroups[g]; ++j) {
            const int id = 1100 + 100 * g + j;
            lib.rcdata(
                id,
                gif(24, 24, {Qt::white, QColor(250, 200, 40), QColor(230, 150, 20), kBlack}, id),
                "gif");
        }
    }
    return lib;
}

ResourceLibrary backgrounds() {
    ResourceLibrary lib(QStringLiteral("ZQGOS"));
    for (int id = 1001; id <= 1004; ++id)
        lib.rcdata(id, jpeg(board(640, 420, id)), "jpg");
    lib.rcdata(1011, jpeg(board(360, 200, 1011)), "jpg");
    for (int id = 1012; id <= 1017; ++id)
        lib.rcdata(id, jpeg(board(400, 300, id)), "jpg");
    return lib;
}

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
        lib.text(101 + k, QStringLiteral("face%1").arg(k));
        lib.bitmap(1001 + k, panel(64, 64, 1001 + k));
    }
    return lib;
}

ResourceLibrary chinesePieces() {
    ResourceLibrary lib(QStringLiteral("ZQCCS"));
    pngs(lib, 900, 2, 1, 120, 40);
    lib.count(600, kChinesePieceSets);
    for (int s = 0; s < kChinesePieceSets; ++s) {
        for (int i = 0; i < 14; ++i) {
            const QColor side = i < 7 ? kRed : kBlack;
            lib.rcdata(1001 + 100 * i + s, png(disc(48, QColor(240, 220, 170), side, i + s)),
                       "png");
        }
    }
    return lib;
}

ResourceLibrary internationalPieces() {
    ResourceLibrary lib(QStringLiteral("ZQICS"));
    pngs(lib, 3000, 6, 100, 64, 64);
    lib.count(600, kInternationalBoardSets);
    lib.count(700, kFlatPieceSets);
    lib.count(800, kSolidPieceSets);
    for (int b = 0; b < kInternationalBoardSets; ++b) {
        lib.bitmap(1001 + b, board(64, 64, b));
        lib.bitmap(1101 + b, board(64, 64, b + 5));
        lib.bitmap(1201 + b, board(400, 400, b + 9));
    }
    const auto pieceSet = [&](int base, int set) {
        for (int i = 0; i < 12; ++i) {
            const bool white = i < 6;
            lib.rcdata(base + 100 * i + set,
                       png(disc(56, white ? kWhite : kBlack, white ? kBlack : kWhite, i + set)),
                       "png");
        }
    };
    for (int p = 0; p < kFlatPieceSets; ++p)
        pieceSet(10001, p);
    for (int d = 0; d < kSolidPieceSets; ++d)
        pieceSet(20001, d);
    for (int i = 0; i < 12; ++i)
        lib.rcdata(30001 + i, png(disc(48, i < 6 ? kWhite : kBlack, kRed, i)), "png");
    return lib;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <text folder> <output folder>\n", argv[0]);
        return 2;
    }
    const QString textFolder = QString::fromLocal8Bit(argv[1]);
    const QString root = QString::fromLocal8Bit(argv[2]);
    const std::optional<ResourceLibrary> languageTexts = texts(textFolder);
    if (!languageTexts)
        return 1;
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
    for (const ResourceLibrary& lib : libraries) {
        if (!lib.write(root)) {
            std::fprintf(stderr, "cannot write the resource set into %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
