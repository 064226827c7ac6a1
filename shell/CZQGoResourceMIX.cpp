/*
 * Unpacks pictures, sounds, animations and text files from a set of resource DLLs into memory, and
 * writes some of them out as files. The constructor drives the work: load_res runs a chain of
 * loaders that stops once res_OK is false, then the two chess loaders and save_ToolBtnImgs follow.
 * A loader typically opens a local Library, reads counts from string resources, derives resource
 * ids from them and fills members through pointers to members. Failures pass through report_Fault
 * or fail_Silently, which both clear res_OK. The destructor clears lists and deletes the extracted
 * face and flash folders.
 */
#include "shell/CZQGoResourceMIX.h"

#include "platform/jpeg/JpegDecoder.h"
#include "platform/library/SharedLibrary.h"
#include "platform/messagebox/MessageBox.h"
#include "platform/peres/PeResourceFile.h"
#include "platform/programfiles/ProgramFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QPainter>

#include <array>
#include <optional>

namespace {

using Pack = TZQGoResourceMIX;

// Selects in Library::picture both how the bytes are fetched and which decoder reads them.
enum class Kind { Png, Jpeg, Bitmap };

// Pairs a resource id with the member that receives its picture, so that a loader can be written
// as a table and Library::fill does the work.
struct PictureField {
    int id;
    QImage Pack::*field;
};

struct SoundField {
    int id;
    QByteArray Pack::*field;
};

// Length limits handed to pe.string when a text is read; the plain count limit is the default of
// Library::count.
constexpr int kCountBuffer = 10;
constexpr int kFaceTextBuffer = 101;
constexpr int kUserFaceTextBuffer = 20;
constexpr int kCursorSide = 32;

// The ids have gaps, such as 7007 and 7022, so each one is tied to its member explicitly instead
// of being computed from a position.
const std::array kSounds{
    SoundField{6000, &Pack::WAVEHANDLE_GO},     SoundField{6001, &Pack::WAVEHANDLE_PASS},
    SoundField{6002, &Pack::WAVEHANDLE_EATONE}, SoundField{6003, &Pack::WAVEHANDLE_EATMORE},
    SoundField{7004, &Pack::WAVEHANDLE_REQ},    SoundField{7005, &Pack::WAVEHANDLE_CCREQ},
    SoundField{7006, &Pack::WAVEHANDLE_ICREQ},  SoundField{7008, &Pack::WAVEHANDLE_CSPF},
    SoundField{7009, &Pack::WAVEHANDLE_QZY},    SoundField{7010, &Pack::WAVEHANDLE_GMBEGIN},
    SoundField{7011, &Pack::WAVEHANDLE_BGSCT},  SoundField{7012, &Pack::WAVEHANDLE_CT4},
    SoundField{7013, &Pack::WAVEHANDLE_CT3},    SoundField{7014, &Pack::WAVEHANDLE_CT2},
    SoundField{7015, &Pack::WAVEHANDLE_CT1},    SoundField{7016, &Pack::WAVEHANDLE_S58M},
    SoundField{7017, &Pack::WAVEHANDLE_S55M},   SoundField{7018, &Pack::WAVEHANDLE_S50M},
    SoundField{7019, &Pack::WAVEHANDLE_S40M},   SoundField{7020, &Pack::WAVEHANDLE_S30M},
    SoundField{7021, &Pack::WAVEHANDLE_S28M},   SoundField{7023, &Pack::WAVEHANDLE_S25M},
    SoundField{7024, &Pack::WAVEHANDLE_S20M},   SoundField{7025, &Pack::WAVEHANDLE_S10M},
    SoundField{7026, &Pack::WAVEHANDLE_S9},     SoundField{7027, &Pack::WAVEHANDLE_S8},
    SoundField{7028, &Pack::WAVEHANDLE_S7},     SoundField{7029, &Pack::WAVEHANDLE_S6},
    SoundField{7030, &Pack::WAVEHANDLE_S5},     SoundField{7031, &Pack::WAVEHANDLE_S4},
    SoundField{7032, &Pack::WAVEHANDLE_S3},     SoundField{7033, &Pack::WAVEHANDLE_S2},
    SoundField{7034, &Pack::WAVEHANDLE_S1},     SoundField{7035, &Pack::WAVEHANDLE_S8M},
    SoundField{7036, &Pack::WAVEHANDLE_S5M},    SoundField{7501, &Pack::WAVEHANDLE_CC_SEL},
    SoundField{7502, &Pack::WAVEHANDLE_CC_GO},  SoundField{7503, &Pack::WAVEHANDLE_CC_EAT},
    SoundField{7504, &Pack::WAVEHANDLE_CC_CHK}, SoundField{7601, &Pack::WAVEHANDLE_IC_SEL},
    SoundField{7602, &Pack::WAVEHANDLE_IC_GO},  SoundField{7603, &Pack::WAVEHANDLE_IC_EAT},
    SoundField{7604, &Pack::WAVEHANDLE_IC_CHK},
};

// The order matters: entry i is written from resource 1001 + i, so bkwin.swf comes from 1001 and
// he.swf, at index 6, from 1007.
const std::array kFlashFiles{"bkwin.swf",  "wtwin.swf",  "rdwin.swf", "bkfail.swf",
                             "wtfail.swf", "rdfail.swf", "he.swf"};
// The order matters: entry i names the file for NormToolsBtnList[i], which load_icons reads from
// 12050 + i, so bt_cod.png holds resource 12052.
const std::array kToolButtonFiles{"bt_stp.png", "bt_htp.png", "bt_cod.png", "bt_max.png"};

// Resource ids are 16 bits wide. Computed ids are checked here because a bare cast would wrap:
// 65536 would become 0 and address another resource.
std::optional<quint16> resourceId(int id) {
    if (id < 0 || id > 0xffff)
        return std::nullopt;
    return quint16(id);
}

// A picture drawn with smoothing into a 16 x 16 white square whose white is transparent.
QImage menuPicture(const QImage& piece) {
    // Straight, not premultiplied, alpha: the loop below compares plain colour values and stores
    // white with alpha 0, which is not a valid premultiplied pixel.
    QImage menu(16, 16, QImage::Format_ARGB32);
    menu.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are edited directly through scanLine.
        QPainter painter(&menu);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, 16, 16), piece);
    }
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < menu.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(menu.scanLine(y));
        for (int x = 0; x < menu.width(); ++x) {
            // The match is exact. Edge pixels that smoothing blended with the background, such as
            // 254, 254, 254, stay opaque, while a pure white pixel inside the piece turns
            // transparent too.
            if (qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == white)
                line[x] = qRgba(255, 255, 255, 0);
        }
    }
    return menu;
}

// A transparent bitmap: the colour of its bottom-left pixel becomes transparent.
QImage transparentBitmap(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // A null source, or a failed conversion, has no bottom-left pixel to read, so it is handed
    // back as it is.
    if (image.isNull())
        return image;
    // Forcing the alpha to 255 here and in the comparison below makes the match depend on red,
    // green and blue alone, whatever alpha the source carried.
    const QRgb key = image.pixel(0, image.height() - 1) | 0xff000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xff000000u) == key)
                line[x] = 0;
        }
    }
    return image;
}

ZQGO_CURSOR stoneCursor(QColor fill, QColor ring) {
    QImage image(kCursorSide, kCursorSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ring, 1.5));
    painter.setBrush(fill);
    // The circle is centred on the hot spot: 4.5 + 23 / 2 = 16, which is kCursorSide / 2. With the
    // 1.5 pen it spans 3.75 to 28.25, so it fits the 32 pixel square unclipped.
    painter.drawEllipse(QRectF(4.5, 4.5, 23, 23));
    return {image, QPoint(kCursorSide / 2, kCursorSide / 2)};
}

ZQGO_CURSOR crossCursor() {
    QImage image(kCursorSide, kCursorSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 30, 30), 2));
    // Both lines run from 3 to 29 and cross at 16, and the ring from 9 to 23 has the same centre,
    // so the hot spot sits on the crossing. No brush is set, which leaves the ring hollow.
    painter.drawLine(QPointF(16, 3), QPointF(16, 29));
    painter.drawLine(QPointF(3, 16), QPointF(29, 16));
    painter.drawEllipse(QRectF(9, 9, 14, 14));
    return {image, QPoint(kCursorSide / 2, kCursorSide / 2)};
}

// Replaces whatever the file held. A short write counts as failure, but the part already written
// stays on disk.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Deletes the files of a folder, then the folder; what stays is left alone.
void removeFolder(const QString& path) {
    QDir dir(path);
    if (!dir.exists())
        return;
    // Hidden and system files are listed as well, since a single file left behind would make rmdir
    // fail. Subfolders are not listed, so a folder that contains one survives.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
    QDir().rmdir(path);
}

} // namespace

// One resource library, open for the duration of one loader.
class TZQGoResourceMIX::Library {
public:
    // Set by open_Library before loading, so that messages can name the file even when it does not
    // open.
    QString path;
    platform::PeResourceFile pe;

    // An id outside the 16-bit range gives an empty string, which count then treats as no number.
    QString text(int id, int buffer) const {
        const auto rid = resourceId(id);
        return rid ? pe.string(*rid, buffer) : QString();
    }
    // Counts are stored in the libraries as decimal text. Text that is absent or not a number
    // gives nullopt, but zero and negative numbers parse well, so callers that need at least one
    // item must test for that themselves.
    std::optional<int> count(int id, int buffer = kCountBuffer) const {
        bool ok = false;
        const int value = text(id, buffer).toInt(&ok, 10);
        return ok ? std::optional<int>(value) : std::nullopt;
    }
    std::optional<QByteArray> raw(int id) const {
        const auto rid = resourceId(id);
        return rid ? pe.rawData(*rid) : std::nullopt;
    }
    std::optional<QByteArray> custom(const char* type, int id) const {
        const auto rid = resourceId(id);
        return rid ? pe.customData(QLatin1String(type), *rid) : std::nullopt;
    }
    // An id out of range, an absent resource and undecodable data all give a null image, so
    // callers need just one isNull test.
    QImage picture(Kind kind, int id) const {
        const auto rid = resourceId(id);
        if (!rid)
            return {};
        switch (kind) {
        case Kind::Png: {
            const auto bytes = pe.rawData(*rid);
            return bytes ? QImage::fromData(*bytes) : QImage();
        }
        case Kind::Jpeg: {
            const auto bytes = pe.rawData(*rid);
            return bytes ? platform::JpegDecoder::decode(*bytes) : QImage();
        }
        case Kind::Bitmap: {
            const auto bytes = pe.bitmapFile(*rid);
            return bytes ? QImage::fromData(*bytes, "BMP") : QImage();
        }
        }
        return {};
    }
    // Writes resource id out as the file target. A resource the library lacks
    // is a damaged download and is said so; a file that cannot be written is
    // only logged.
    bool writeOut(Pack& pack, int id, const QString& target,
                  const char* missingText = "have error please redownload") const {
        // The pack is passed in because a Library keeps no link to it. Both failure paths clear
        // the pack's res_OK, so a caller that gets false can simply return.
        const auto bytes = raw(id);
        if (!bytes) {
            pack.report_Fault(path + QLatin1String(missingText));
            return false;
        }
        if (!writeFile(target, *bytes)) {
            pack.fail_Silently(QStringLiteral("cannot write ") + target);
            return false;
        }
        return true;
    }
    // Stops at the first picture that fails: fields earlier in the table are already set, that
    // field and the later ones keep their old value. res_OK is not touched here, so the caller
    // must report a false result.
    bool fill(Pack& pack, Kind kind, std::initializer_list<PictureField> fields) const {
        for (const PictureField& f : fields) {
            QImage image = picture(kind, f.id);
            if (image.isNull())
                return missing(f.id);
            pack.*f.field = image;
        }
        return true;
    }
    // Pictures firstId, firstId + step, ... appended to `list`.
    bool fillList(Kind kind, int firstId, int count, int step, QList<QImage>& list) const {
        // With firstId 1002, count 14 and step 100 the ids are 1002, 1102 and so on up to 2302. A
        // count of zero or less succeeds and adds nothing; a failure leaves the pictures already
        // appended in the list.
        for (int i = 0; i < count; ++i) {
            QImage image = picture(kind, firstId + i * step);
            if (image.isNull())
                return missing(firstId + i * step);
            list.append(image);
        }
        return true;
    }
    // Returns false in every case so that fill and fillList can log and fail in one statement.
    bool missing(int id) const {
        qWarning("resource %d of %s is missing or damaged", id, qPrintable(path));
        return false;
    }
};

TZQGoResourceMIX::TZQGoResourceMIX(const QString& filepath) : file_path(filepath) {
    // mkpath also creates file_path itself when it does not exist yet, and it succeeds if the
    // folder is already there.
    QDir().mkpath(file_path + QStringLiteral("other"));
    // Must be true before load_res, whose chain runs no loader while it is false.
    res_OK = true;
    load_res();
    // The two chess loaders run even when load_res stopped early, as they do not look at res_OK.
    // They can clear it but never set it again, so an earlier failure is still visible to the
    // caller.
    load_ccres();
    load_icres();
    // Has to follow load_res, because it saves pictures that load_icons put into NormToolsBtnList.
    save_ToolBtnImgs();
    now_shadow = 9;
    now_board3d = 45;
    CC_Board3D = 45;
    is_mouseCrt = true;
    CC_NowBdImgIdx = 0;
    CC_NowStImgIdx = 0;
}

TZQGoResourceMIX::~TZQGoResourceMIX() {
    free_AllRes();
}

void TZQGoResourceMIX::free_AllRes() {
    face_names.clear();
    face_counts.clear();
    del_faces();
    del_flash();
    // The getters return null from here on, although the board and stone lists themselves live
    // until the object is destroyed.
    img_showbg = img_showbkstone = img_showwtstone = nullptr;
    clr_ccStones();
    clr_icBoardAndStones();
}

// For faults the user is told about; fail_Silently has the same effect on res_OK but writes only
// to the log.
void TZQGoResourceMIX::report_Fault(const QString& text) {
    platform::MessageBox::show(text);
    res_OK = false;
}

void TZQGoResourceMIX::fail_Silently(const QString& why) {
    qWarning("resource pack: %s", qPrintable(why));
    res_OK = false;
}

bool TZQGoResourceMIX::open_Library(Library& library, const char* name, const char* notFoundText) {
    // The name is appended directly, which is why file_path has to end with a separator.
    library.path = file_path + QLatin1String(name);
    if (library.pe.load(library.path))
        return true;
    report_Fault(library.path + QLatin1String(notFoundText));
    return false;
}

void TZQGoResourceMIX::load_res() {
    using Loader = void (TZQGoResourceMIX::*)();
    // The order is part of the behaviour: a failure in one loader skips all the later ones. If
    // load_sounds fails, for example, no ini file, face, background, flash file or user picture is
    // loaded.
    constexpr std::array<Loader, 11> chain{
        &TZQGoResourceMIX::load_TerritoryDll, &TZQGoResourceMIX::load_boards,
        &TZQGoResourceMIX::load_stones,       &TZQGoResourceMIX::load_ssbutton,
        &TZQGoResourceMIX::load_icons,        &TZQGoResourceMIX::load_sounds,
        &TZQGoResourceMIX::load_inifile,      &TZQGoResourceMIX::load_faces,
        &TZQGoResourceMIX::load_bkimgs,       &TZQGoResourceMIX::load_flash,
        &TZQGoResourceMIX::load_usfaces,
    };
    for (Loader loader : chain) {
        // Tested before each loader; the result of the last one simply stays in res_OK.
        if (!res_OK)
            return;
        (this->*loader)();
    }
}

void TZQGoResourceMIX::load_TerritoryDll() {
    const QString path =
        file_path + platform::ProgramFiles::linuxName(QStringLiteral("Vantor5M.dll"));
    // The engine is loaded and released at once, just to prove that it is present and can be
    // loaded. Nothing is kept from it.
    platform::SharedLibrary engine;
    // A relative path is resolved against the current directory first, so the loader gets a full
    // path and not a bare file name.
    if (!engine.load(QDir::cleanPath(QDir(path).absolutePath()))) {
        report_Fault(path + QStringLiteral("Not Found!"));
        return;
    }
    engine.unload();
    res_OK = true;
}

void TZQGoResourceMIX::load_boards() {
    Library lib;
    if (!open_Library(lib, "ZQGOA.dll"))
        return;
    const auto count = lib.count(100);
    // Zero is refused as well, because first() below needs a list that is not empty.
    if (!count || *count <= 0)
        return fail_Silently(lib.path + QStringLiteral(": no board count"));
    bagnum = *count;
    if (!lib.fillList(Kind::Jpeg, 3000, bagnum, 1, img_bg)) {
        img_bg.clear();
        return fail_Silently(lib.path + QStringLiteral(": a board is missing"));
    }
    // Taken only after the list is complete, since append may move the elements and leave the
    // pointer dangling. The same holds for any later change to img_bg.
    img_showbg = &img_bg.first();
}

void TZQGoResourceMIX::load_stones() {
    Library lib;
    if (!open_Library(lib, "ZQGOB.dll"))
        return;
    const auto count = lib.count(200);
    if (!count || *count <= 0)
        return fail_Silently(lib.path + QStringLiteral(": no stone count"));
    stnnum = *count;
    // Emptied first so that index k means resource 1000 + k for black and 2000 + k for white, and
    // set_StoneImg can pick a pair with one index.
    imgstone_bk.clear();
    imgstone_wt.clear();
    // A stone that is missing or damaged stays an empty picture, which draws
    // nothing; the sets keep their places.
    for (int k = 0; k < stnnum; ++k)
        imgstone_wt.append(trsTPicToGdipGrpcs(lib.picture(Kind::Png, 2000 + k)));
    for (int k = 0; k < stnnum; ++k)
        imgstone_bk.append(trsTPicToGdipGrpcs(lib.picture(Kind::Png, 1000 + k)));
    // Safe to call first() because stnnum is at least 1 and each pass appended an entry, even if
    // that entry is a null image.
    img_showbkstone = &imgstone_bk.first();
    img_showwtstone = &imgstone_wt.first();
}

void TZQGoResourceMIX::load_ssbutton() {
    Library lib;
    if (!open_Library(lib, "ZQGOBN.dll"))
        return;
    // Resources 3001 to 3012 go into the list, and 3013 has a member of its own. The && skips the
    // second table when the list already failed.
    const bool ok = lib.fillList(Kind::Bitmap, 3001, 12, 1, bak_bmpList) &&
                    lib.fill(*this, Kind::Png,
                             {{3013, &Pack::bak_mainbtn},
                              {11001, &Pack::BTNBKIMG_DSB},
                              {11002, &Pack::BTNBKDARK_NM},
                              {11003, &Pack::BTNBKDARK_HOT},
                              {11004, &Pack::BTNBKDARK_PRS},
                              {11006, &Pack::BTNBKLGTA_NM},
                              {11007, &Pack::BTNBKLGTA_HOT},
                              {11008, &Pack::BTNBKLGTA_PRS},
                              {11010, &Pack::BTNBKLGTB_NM},
                              {11011, &Pack::BTNBKLGTB_HOT},
                              {11012, &Pack::BTNBKLGTB_PRS}});
    if (!ok)
        fail_Silently(lib.path + QStringLiteral(": a skin picture is missing"));
}

void TZQGoResourceMIX::load_icons() {
    {
        // The block closes this library before the next one is opened.
        Library types;
        if (!open_Library(types, "ZQMGP.dll"))
            return;
        if (!types.fill(*this, Kind::Bitmap, {{100, &Pack::listbmp_usty}}))
            return fail_Silently(types.path + QStringLiteral(": user types are missing"));
    }
    Library lib;
    if (!open_Library(lib, "ZQGOC.dll"))
        return;
    // Copied out as raw bytes and never decoded here, so a damaged icon is not noticed at this
    // point.
    const auto icon = lib.raw(12510);
    if (!icon)
        return report_Fault(lib.path + QStringLiteral("have error please redownload"));
    const QString iconPath = file_path + QStringLiteral("ZQGO.ico");
    // The result is ignored on purpose: on a first run there is no old icon to remove.
    QFile::remove(iconPath);
    if (!writeFile(iconPath, *icon))
        return fail_Silently(QStringLiteral("cannot write ") + iconPath);

    const bool pictures = lib.fill(*this, Kind::Bitmap,
                                   {{4000, &Pack::listbmp_rmic},
                                    {4002, &Pack::listbmp_uspos},
                                    {2001, &Pack::trs_virmoney},
                                    {2002, &Pack::trs_vmnmax},
                                    {2003, &Pack::BebBmp_Money}}) &&
                          lib.fill(*this, Kind::Png,
                                   {{1001, &Pack::uscrimg_win},
                                    {1002, &Pack::uscrimg_fail},
                                    {1003, &Pack::uscrimg_stdoff},
                                    {2004, &Pack::BebBmp_NowMoney},
                                    {2005, &Pack::BebBmp_NowTool},
                                    {12600, &Pack::Invate_Go},
                                    {12601, &Pack::Invate_CChs},
                                    {12602, &Pack::Invate_IChs}});
    if (!pictures)
        return fail_Silently(lib.path + QStringLiteral(": an icon picture is missing"));

    const QImage strip = lib.picture(Kind::Bitmap, 1111);
    // A null image has width and height 0, so this one test covers an absent strip as well as one
    // too small for two 56 x 28 halves.
    if (strip.width() < 112 || strip.height() < 28)
        return fail_Silently(lib.path + QStringLiteral(": the OK and NO strip is missing"));
    // Each half is cut out before it is keyed, so each takes its transparent colour from its own
    // bottom-left corner: strip pixel (0, 27) for OK and (56, 27) for NO.
    bmp_OK = transparentBitmap(strip.copy(0, 0, 56, 28));
    bmp_NO = transparentBitmap(strip.copy(56, 0, 56, 28));

    CURSOR_BK = stoneCursor(Qt::black, Qt::white);
    CURSOR_WT = stoneCursor(Qt::white, Qt::black);
    CURSOR_ZQ = crossCursor();

    // Lists and their A counterparts have equal lengths and ids 100 apart, for example 12001 to
    // 12009 and 12101 to 12109, so the same index addresses matching entries in both.
    const bool rest = lib.fill(*this, Kind::Png,
                               {{6005, &Pack::BetImg_Split},
                                {6001, &Pack::BetImg_BK},
                                {6002, &Pack::BetImg_BKS},
                                {6003, &Pack::BetImg_WT},
                                {6004, &Pack::BetImg_WTS}}) &&
                      lib.fillList(Kind::Png, 12001, 9, 1, DirectBtnList) &&
                      lib.fillList(Kind::Png, 12101, 9, 1, DirectBtnAList) &&
                      lib.fillList(Kind::Png, 12050, 13, 1, NormToolsBtnList) &&
                      lib.fillList(Kind::Png, 12150, 13, 1, NormToolsBtnAList) &&
                      lib.fillList(Kind::Png, 12301, 13, 1, BtnIconList) &&
                      lib.fillList(Kind::Png, 12401, 13, 1, BtnIconAList) &&
                      lib.fill(*this, Kind::Png, {{9999, &Pack::WHOLE_TRSPNG}});
    if (!rest)
        return fail_Silently(lib.path + QStringLiteral(": a tool picture is missing"));
    const auto wait = lib.raw(7001);
    // The decoding is a check only and its image is dropped. The member keeps the undecoded GIF
    // bytes, because a single QImage would hold just one frame.
    if (!wait || QImage::fromData(*wait, "GIF").isNull())
        return fail_Silently(lib.path + QStringLiteral(": the waiting animation is missing"));
    atimg_wait = *wait;
}

void TZQGoResourceMIX::load_sounds() {
    Library lib;
    if (!open_Library(lib, "ZQGOD.dll"))
        return;
    // A sound that is absent becomes an empty array and does not clear res_OK, unlike an absent
    // picture in the tables above.
    for (const SoundField& sound : kSounds)
        this->*sound.field = lib.custom("WAVE", sound.id).value_or(QByteArray());
}

void TZQGoResourceMIX::load_inifile() {
    Library lib;
    if (!open_Library(lib, "VAZUZ.dll"))
        return;
    // Existing files of these names are overwritten each time a pack is built. They lie directly
    // in file_path, and free_AllRes does not remove them.
    const std::array<std::pair<int, const char*>, 3> files{
        {{100, "lang.ini"}, {200, "servnet.ini"}, {300, "wordshield.ini"}}};
    for (const auto& [id, name] : files) {
        if (!lib.writeOut(*this, id, file_path + QLatin1String(name), "have error please redown"))
            return;
    }
}

void TZQGoResourceMIX::load_faces() {
    Library lib;
    if (!open_Library(lib, "ZQGOF.dll"))
        return;
    const QString folder = file_path + QStringLiteral("other/faces/");
    QDir().mkpath(folder);
    const auto groups = lib.count(100, kFaceTextBuffer);
    if (!groups)
        return fail_Silently(lib.path + QStringLiteral(": no face group count"));
    // Group g takes its count from string 201 + g and its name from 301 + g. A group count of zero
    // is accepted and loads nothing.
    for (int g = 0; g < *groups; ++g) {
        const auto faces = lib.count(201 + g, kFaceTextBuffer);
        if (!faces)
            return fail_Silently(lib.path + QStringLiteral(": no face count"));
        // Name and count are appended together, so face_names and face_counts share one index.
        face_names.append(lib.text(301 + g, kFaceTextBuffer));
        face_counts.append(*faces);
        for (int j = 0; j < *faces; ++j) {
            // Face 5 of group 2 is 1100 + 200 + 5 = 1305 and becomes 1305.gif. The ids allow 100
            // faces per group; a larger count would run into the ids of the next group.
            const int id = 1100 + 100 * g + j;
            if (!lib.writeOut(*this, id, folder + QString::number(id) + QStringLiteral(".gif")))
                return;
        }
    }
}

void TZQGoResourceMIX::load_bkimgs() {
    Library lib;
    if (!open_Library(lib, "ZQGOS.dll"))
        return;
    // Tests only that the resource exists, and tells the user if not. Data that exists but cannot
    // be decoded is caught later by fillList or fill and is only logged.
    const auto required = [&](int id) {
        if (!lib.raw(id)) {
            report_Fault(lib.path + QStringLiteral("have error please redownload"));
            return false;
        }
        return true;
    };
    // All four login backgrounds are checked before any is decoded, so an absent one leaves
    // bkimg_login untouched.
    for (int id = 1001; id <= 1004; ++id) {
        if (!required(id))
            return;
    }
    if (!lib.fillList(Kind::Jpeg, 1001, 4, 1, bkimg_login))
        return fail_Silently(lib.path + QStringLiteral(": a login background is damaged"));
    if (!required(1011))
        return;
    const bool ok = lib.fill(*this, Kind::Jpeg,
                             {{1011, &Pack::bkimg_ivtdlg},
                              {1012, &Pack::bgimg_gocstbase},
                              {1013, &Pack::bgimg_gocstvs},
                              {1014, &Pack::bgimg_cccstbase},
                              {1015, &Pack::bgimg_cccstvs},
                              {1016, &Pack::bgimg_iccstbase},
                              {1017, &Pack::bgimg_iccstvs}});
    if (!ok)
        fail_Silently(lib.path + QStringLiteral(": a background is missing or damaged"));
}

void TZQGoResourceMIX::load_flash() {
    Library lib;
    if (!open_Library(lib, "ZQGOK.dll"))
        return;
    const QString folder = file_path + QStringLiteral("other/flash/");
    QDir().mkpath(folder);
    // Stops at the first file that fails; those already written stay until del_flash removes the
    // folder.
    for (int i = 0; i < int(kFlashFiles.size()); ++i) {
        if (!lib.writeOut(*this, 1001 + i, folder + QLatin1String(kFlashFiles[i])))
            return;
    }
}

void TZQGoResourceMIX::load_usfaces() {
    Library lib;
    if (!open_Library(lib, "ZQGOP.dll"))
        return;
    const auto count = lib.count(100, kUserFaceTextBuffer);
    if (!count)
        return fail_Silently(lib.path + QStringLiteral(": no user picture count"));
    // Key and picture belong together by position: string 101 + k names bitmap 1001 + k.
    for (int k = 0; k < *count; ++k) {
        const QString key = lib.text(101 + k, kUserFaceTextBuffer);
        const QImage picture = lib.picture(Kind::Bitmap, 1001 + k);
        if (picture.isNull())
            return fail_Silently(lib.path + QStringLiteral(": a user picture is missing"));
        // A repeated key keeps its first picture.
        if (!User_FaceImg.contains(key))
            User_FaceImg.insert(key, picture);
        // This key serves the get_UsFace overload without an argument. With a count of zero the
        // hash stays empty and that overload returns null.
        if (k == 0)
            first_facekey = key;
    }
}

void TZQGoResourceMIX::load_ccres() {
    {
        Library lib;
        if (!open_Library(lib, "ZQCCS.dll", " Not Found!"))
            return;
        if (!lib.fill(*this, Kind::Png, {{900, &Pack::CC_ChuHe}, {901, &Pack::CC_HanJie}}))
            return fail_Silently(lib.path + QStringLiteral(": a river picture is missing"));
        const auto sets = lib.count(600);
        if (!sets)
            return fail_Silently(lib.path + QStringLiteral(": no piece set count"));
        // Set s takes its 14 pieces 100 ids apart: set 0 uses 1001, 1101 up to 2301, set 1 uses
        // 1002, 1102 up to 2302. A set is added only when complete.
        for (int s = 0; s < *sets; ++s) {
            QList<QImage> pieces;
            if (!lib.fillList(Kind::Png, 1001 + s, 14, 100, pieces))
                return fail_Silently(lib.path + QStringLiteral(": a piece is missing"));
            CC_StoneList.append(pieces);
        }
    }
    // A count of zero passes the check above, and first() must not be called on an empty list.
    if (CC_StoneList.isEmpty())
        return fail_Silently(QStringLiteral("no Chinese-chess piece set"));
    for (const QImage& piece : CC_StoneList.first())
        CC_MenuStoneList.append(menuPicture(piece));
}

void TZQGoResourceMIX::load_icres() {
    {
        Library lib;
        if (!open_Library(lib, "ZQICS.dll", " Not Found!"))
            return;
        const bool marks = lib.fill(*this, Kind::Png,
                                    {{3000, &Pack::IC_3DSHADOW},
                                     {3100, &Pack::IC_LTMARKDST},
                                     {3200, &Pack::IC_LTMARKSRC},
                                     {3300, &Pack::IC_DKMARK},
                                     {3400, &Pack::IC_MOVMARK},
                                     {3500, &Pack::IC_MOVMARKSRC}});
        // The counts of boards, flat sets and solid sets are all read before the shared check
        // below, so one message stands for a bad mark or any bad count.
        const auto boards = lib.count(600);
        const auto flatSets = lib.count(700);
        const auto solidSets = lib.count(800);
        if (!marks || !boards || !flatSets || !solidSets)
            return fail_Silently(lib.path + QStringLiteral(": a mark or count is missing"));
        for (QImage Pack::*mark : {&Pack::IC_3DSHADOW, &Pack::IC_LTMARKDST, &Pack::IC_LTMARKSRC,
                                   &Pack::IC_DKMARK, &Pack::IC_MOVMARK, &Pack::IC_MOVMARKSRC})
            this->*mark = trsTPngToGdipGrpcs(this->*mark);
        // Board b is three bitmaps: 1001 + b, 1101 + b and 1201 + b.
        for (int b = 0; b < *boards; ++b) {
            QList<QImage> board;
            if (!lib.fillList(Kind::Bitmap, 1001 + b, 3, 100, board))
                return fail_Silently(lib.path + QStringLiteral(": a board picture is missing"));
            for (QImage& picture : board)
                picture = trsTBmpToGdipGrpcs(picture);
            IC_BoardList.append(board);
        }
        // Shared by the flat and solid sets, which differ only in base id and target list. Flat
        // set 1 uses 10002, 10102 up to 11102. On failure the complete sets before it remain in
        // the target.
        const auto pieceSets = [&](int base, int sets, QList<QList<QImage>>& into) {
            for (int p = 0; p < sets; ++p) {
                QList<QImage> pieces;
                if (!lib.fillList(Kind::Png, base + p, 12, 100, pieces))
                    return false;
                for (QImage& piece : pieces)
                    piece = trsTPngToGdipGrpcs(piece);
                into.append(pieces);
            }
            return true;
        };
        // The third list has a fixed length of 12, ids 30001 to 30012, and needs no count. That
        // also means the menu pictures below always have pieces to draw from once this check
        // passes.
        if (!pieceSets(10001, *flatSets, IC_PtStoneList) ||
            !pieceSets(20001, *solidSets, IC_3DStoneList) ||
            !lib.fillList(Kind::Png, 30001, 12, 1, IC_NMStoneList))
            return fail_Silently(lib.path + QStringLiteral(": a piece is missing"));
        for (QImage& piece : IC_NMStoneList)
            piece = trsTPngToGdipGrpcs(piece);
    }
    for (const QImage& piece : IC_NMStoneList)
        IC_MenuStoneList.append(menuPicture(piece));
}

void TZQGoResourceMIX::save_ToolBtnImgs() {
    // The list is short or empty when the load_res chain stopped before or inside load_icons. That
    // failure has already cleared res_OK, so nothing more is reported.
    if (NormToolsBtnList.size() < int(kToolButtonFiles.size()))
        return;
    const QString folder = file_path + QStringLiteral("other/faces/");
    // load_faces makes the same folder, but it may not have run: a failure in load_sounds, for
    // instance, ends the chain after the tool pictures are loaded.
    QDir().mkpath(folder);
    for (int i = 0; i < int(kToolButtonFiles.size()); ++i) {
        // A failed save clears res_OK but the remaining pictures are still tried.
        if (!NormToolsBtnList[i].save(folder + QLatin1String(kToolButtonFiles[i]), "PNG"))
            fail_Silently(QStringLiteral("cannot write ") + folder + kToolButtonFiles[i]);
    }
}

void TZQGoResourceMIX::del_faces() {
    // This also deletes the button pictures that save_ToolBtnImgs put in the same folder.
    removeFolder(file_path + QStringLiteral("other/faces"));
}

void TZQGoResourceMIX::del_flash() {
    removeFolder(file_path + QStringLiteral("other/flash"));
}

void TZQGoResourceMIX::clr_ccStones() {
    CC_StoneList.clear();
    CC_MenuStoneList.clear();
}

void TZQGoResourceMIX::clr_icBoardAndStones() {
    IC_BoardList.clear();
    IC_PtStoneList.clear();
    IC_3DStoneList.clear();
    IC_NMStoneList.clear();
    IC_MenuStoneList.clear();
}

const QImage* TZQGoResourceMIX::get_UsFace(const QString& faceid) const {
    const auto it = User_FaceImg.constFind(faceid);
    // The pointer refers to the value inside the hash, so it holds only as long as User_FaceImg is
    // not changed.
    return it == User_FaceImg.constEnd() ? nullptr : &it.value();
}

const QImage* TZQGoResourceMIX::get_UsFace() const {
    return get_UsFace(first_facekey);
}

void TZQGoResourceMIX::set_BoardImg(int index) {
    if (index >= 0 && index < img_bg.size())
        img_showbg = &img_bg[index];
}

void TZQGoResourceMIX::set_StoneImg(int index) {
    // Both lists are tested so that black and white always change together and stay a matching
    // pair.
    if (index >= 0 && index < imgstone_bk.size() && index < imgstone_wt.size()) {
        img_showbkstone = &imgstone_bk[index];
        img_showwtstone = &imgstone_wt[index];
    }
}

void TZQGoResourceMIX::set_CCHsSkinShadow(int shdidx) {
    // Stores the pixel offset, not the choice: choice 2 gives 9, and 0 or less gives 0.
    CC_NowShaDow = cchs_ShadowOf(shdidx);
}

void TZQGoResourceMIX::set_CCHsSkinBD3D(int bd3didx) {
    // Stores the depth, not the choice: choice 3 gives 45, the value the constructor starts with.
    CC_Board3D = bd3didx * 15;
}

QImage TZQGoResourceMIX::trsTBmpToGdipGrpcs(const QImage& srcpic) {
    return trsTPicToGdipGrpcs(srcpic);
}

QImage TZQGoResourceMIX::trsTPngToGdipGrpcs(const QImage& srcpic) {
    return trsTPicToGdipGrpcs(srcpic);
}

QImage TZQGoResourceMIX::trsTPicToGdipGrpcs(const QImage& srcpic) {
    // load_stones relies on this: a stone that could not be read passes through as a null image
    // and keeps its place in the list.
    if (srcpic.isNull())
        return {};
    // Premultiplied ARGB is the format QPainter blends fastest, so the conversion is paid once at
    // load time and not at each drawing.
    return srcpic.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
