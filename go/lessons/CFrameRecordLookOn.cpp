/*
 * Plays recorded Go lessons in a local room with a board on the left and the record's details,
 * text and player controls on the right. Playback picks a handler by message number from the table
 * that goRecord_Table builds; the handler decodes the message body and then calls the room's net_
 * methods or the board manager directly. The net_ methods are the gate for recorded data: they
 * drop points off the board, unknown colours, odd mark characters, board sizes out of range and
 * overlong records before the board sees them.
 */
#include "go/lessons/CFrameRecordLookOn.h"

#include "client/CMainForm.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReadableColour.h"
#include "go/CDialogGameLookOn.h"
#include "go/CDialogOrbitJudgeShow.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/lessons/CZQGoStudyRMLookOnMng.h"
#include "go/lessons/CZQLessonOrbitJudge.h"
#include "models/lessons/CZQGoRecdUtils.h"
#include "platform/htmlpane/HtmlPane.h"
#include "protocol/actions/CZQGONETGoReader.h"
#include "rooms/lessons/CZQLessonPlayback.h"
#include "rooms/lessons/CZQLessonPlayerControls.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

namespace {

constexpr int PlayerRightWidth = 300;
constexpr int PlayerSmallestRoad = 9;
constexpr int PlayerLargestRoad = 19;
// Counted in UTF-16 units, so a record of the full 1,048,576 takes 2 MiB in memory;
// net_LoadSGFString ignores a longer one.
constexpr qsizetype PlayerMaxRecordChars = 1024 * 1024;

using GoReader = TZQGONETGoReader;
using Body = TZQGONETBodyReader;

constexpr auto player_Button = &TZQLessonPlayerControls::make_Button;
constexpr auto player_Label = &TZQLessonPlayerControls::make_Label;
// An index into bak_bmpList. The panel's picture and the ground that show_Colours shades against
// both use it, so they stay the same picture.
constexpr int PlayerRightBackground = 7;
constexpr const char* HintColour = "yellow";
constexpr const char* ValueColour = "white";

// The colour the eye takes a tiled picture for: its mean.
QColor player_GroundOf(const QImage& tile) {
    // Smooth scaling is what blends the pixels into one; the fast mode would just pick one of
    // them.
    return QColor(tile.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
}

// A label's own colour, shaded until it reads on the panel's picture, with
// room for the picture's lighter grains and the letters' soft edges.
void player_Tint(QLabel* label, const char* colour, const QColor& ground) {
    // Raises the contrast asked for by a quarter: if Readable were 4, the ink would have to reach
    // 5.
    constexpr double OverPicture = 1.25;
    const QColor ink = TZQReadableColour::on(QColor(QLatin1String(colour)), ground,
                                             TZQReadableColour::Readable * OverPicture);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
}

bool player_IsMarkCharacter(QChar c) {
    // Both tests are needed: "+" is ASCII but no letter or digit, and "é" is a letter but not
    // ASCII. "A", "z" and "7" pass.
    return c.isLetterOrNumber() && c.unicode() < 0x80;
}

// A sequence item that may be missing: then empty.
template <class List, class Read>
List player_Optional(const Body& body, qsizetype at, Read read) {
    // A body of two items has positions 0 and 1, so asking for position 2 gives an empty list
    // instead of reading past the end.
    return body.count() > at ? read(body.at(at)) : List{};
}

void player_AddStones(TFrameRecordLookOn& room, const QList<TZQGoStone>& stones) {
    // Each stone is checked by itself in net_AddStone, so one bad point is skipped and the others
    // are still placed.
    for (const TZQGoStone& st : stones)
        room.net_AddStone(st.pos_x, st.pos_y, st.st_color);
}

void player_AddMarks(TFrameRecordLookOn& room, const QList<Stone_Mark>& marks) {
    for (const Stone_Mark& mk : marks)
        room.net_AddMark(mk.x, mk.y, mk.adchr);
}

// The Go messages of a lesson recording and what each does to the room.
TZQLessonPlayback::DispatchTable goRecord_Table(TFrameRecordLookOn& room) {
    // Refers to the room's member, not to a copy of the pointer: the handlers outlive this
    // function and look the manager up at each message.
    TZQGoStudyRMLookOnMng*& m = room.Mng_LookOn;
    // This reader and the next are captured by value in the handlers, because these local
    // variables are gone by the time a message is played.
    const auto stones = [](const Body& b, qsizetype at) {
        return player_Optional<QList<TZQGoStone>>(b, at, &GoReader::read_Stones);
    };
    const auto marks = [](const Body& b, qsizetype at) {
        return player_Optional<QList<Stone_Mark>>(b, at, &GoReader::read_Marks);
    };
    return {
        {100,
         [&room, stones, marks](const Body& b) {
             const int size = b.integer_At(0);
             const QList<TZQGoStone> st = stones(b, 1);
             const QList<Stone_Mark> mk = marks(b, 2);
             // The reset clears the board, so it has to come before the stones and marks of the
             // new position.
             room.net_ResetBDSize(size);
             player_AddStones(room, st);
             player_AddMarks(room, mk);
         }},
        {101, [&room](const Body& b) { room.net_LoadSGFAtStep(b.string_At(0), b.integer_At(1)); }},
        {102,
         [&room, &m, stones, marks](const Body& b) {
             const QString sgf = b.string_At(0);
             const int step = b.integer_At(1);
             const QList<TZQGoStone> st = stones(b, 2);
             const QList<Stone_Mark> mk = marks(b, 3);
             room.net_LoadSGFAtStep(sgf, step);
             // The board is first brought to the given step of the record; the stones and marks
             // are then added on top of that position, after the switch to study play.
             m->set_ToStudyPlay();
             player_AddStones(room, st);
             player_AddMarks(room, mk);
         }},
        {118,
         [&room, &m, stones, marks](const Body& b) {
             const int size = b.integer_At(0);
             // Items 1 and 3 are the stones and marks of the base position, items 2 and 4 those
             // added after set_ToStudyPlay. Either pair may be missing from a shorter body and is
             // then empty.
             const QList<TZQGoStone> st = stones(b, 1), studySt = stones(b, 2);
             const QList<Stone_Mark> mk = marks(b, 3), studyMk = marks(b, 4);
             room.net_ResetBDSize(size);
             player_AddStones(room, st);
             player_AddMarks(room, mk);
             m->set_ToStudyPlay();
             player_AddStones(room, studySt);
             player_AddMarks(room, studyMk);
         }},
        {103,
         [&room](const Body& b) {
             room.net_AddStone(b.integer_At(0), b.integer_At(1), b.integer_At(2));
         }},
        {104,
         [&room](const Body& b) {
             room.net_AddMark(b.integer_At(0), b.integer_At(1),
                              GoReader::first_Char(b.string_At(2)));
         }},
        {105, [&m](const Body&) { m->clear_Marks(true); }},
        {106, [&m](const Body&) { m->go_Pres(true); }},
        {107, [&m](const Body&) { m->go_Pres5(); }},
        {108, [&m](const Body&) { m->go_Start(true); }},
        {109, [&m](const Body&) { m->go_Next(true); }},
        {110, [&m](const Body&) { m->go_Next5(); }},
        {111,
         [&m](const Body& b) {
             // A negative step is ignored here, whereas net_LoadSGFAtStep takes it as the record's
             // start.
             if (const int step = b.to_Integer(); step >= 0)
                 m->go_ToNum(step);
         }},
        {112, [&room](const Body& b) { room.net_ResetBDSize(b.to_Integer()); }},
        {113, [&room](const Body& b) { room.net_LoadSGFString(b.to_String()); }},
        {114, [&m](const Body&) { m->set_ToStudyPlay(); }},
        {115, [&m](const Body&) { m->set_ToStudyOnly(); }},
        {116, [&room](const Body&) { room.net_ClrSGF(); }},
        {117, [&room](const Body& b) { room.get_Playback().add_TxtMsg(b.to_String()); }},
        {121,
         [&room](const Body& b) {
             room.get_Playback().add_SmcDgm(TZQLessonPlayback::read_SmcDgm(b));
         }},
    };
}

} // namespace

TFrameRecordLookOn::TFrameRecordLookOn(TMainForm& main) : m_main(main) {
    setObjectName(QStringLiteral("TFrameRecordLookOn"));
    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    // The order of the build steps matters. build_Info places a pane that belongs to Playback, so
    // Playback must exist by then. It also gives the right panel the layout that build_Controls
    // and build_Buttons add to. show_Colours reads the info labels and m_controls, so it follows
    // them all.
    build_Board();
    body->addWidget(Panel_LeftBase, 1);
    Panel_RightBase = new QWidget(this);
    Panel_RightBase->setObjectName(QStringLiteral("Panel_RightBase"));
    TZQFitColumn::hold(Panel_RightBase, PlayerRightWidth);
    body->addWidget(Panel_RightBase);
    if (main.RES_MIX)
        TZQGoDrawUtil::set_PanelBakImg(Panel_RightBase, main.RES_MIX->bak_bmpList,
                                       PlayerRightBackground);
    Playback = new TZQLessonPlayback(main, Panel_RightBase, TZQGoRecdUtils::TypeGo,
                                     goRecord_Table(*this));
    build_Info(Panel_RightBase);
    build_Controls(Panel_RightBase);
    build_Buttons(Panel_RightBase);
    connect_Playback();
    show_Colours();
    // The room and its board carry the same fixed local number, which is also the one exit_Room
    // closes the room by.
    set_RoomNum(LocalRoomLessonPlayerGo);
    m_board->Room_ID = LocalRoomLessonPlayerGo;
    dlg_orbit = std::make_unique<TDialogOrbitJudgeShow>(
        *main.LANG_DIC, *main.RES_MIX, main.SFT_BIG ? *main.SFT_BIG : font(), this);
    dlg_orbit->hide();
}

TFrameRecordLookOn::~TFrameRecordLookOn() {
    if (Playback)
        Playback->Timer_Rec.stop();
    if (dlg_orbit)
        dlg_orbit->hide();
    dlg_orbit.reset();
    // The controls were built on Playback and go while it still exists.
    m_controls.reset();
    // The board's layers are children of the board panel: the manager goes first.
    m_board.reset();
}

void TFrameRecordLookOn::build_Board() {
    Panel_LeftBase = new QWidget(this);
    Panel_LeftBase->setObjectName(QStringLiteral("Panel_LeftBase"));
    Panel_LeftBase->setMinimumSize(300, 300);
    m_board = std::make_unique<TZQGoStudyRMLookOnMng>(Panel_LeftBase, m_main.RES_MIX, 19);
    // A plain view of the manager that m_board owns; the message handlers reach the board through
    // it.
    Mng_LookOn = m_board.get();
    Btn_FullScreenP = player_Button(Panel_LeftBase, "Btn_FullScreenP", QString());
    Btn_ShowCodP = player_Button(Panel_LeftBase, "Btn_ShowCodP", QString());
    for (TZQImgGdiBitBtn* corner : {Btn_FullScreenP, Btn_ShowCodP}) {
        corner->setFixedSize(16, 16);
        corner->raise();
    }
    Btn_FullScreenP->set_Hint(m_main.LANG_DIC->CAP_FULLSCREEN);
    Btn_ShowCodP->set_Hint(m_main.LANG_DIC->HINT_BOARDCOD);
    if (m_main.RES_MIX) {
        const TZQGoResourceMIX& r = *m_main.RES_MIX;
        TZQGoDrawUtil::set_BoardCornerIcons(r, Btn_FullScreenP, Btn_ShowCodP);
    }
    Btn_FullScreenP->OnClick = [this](TZQImgGdiBitBtn*) { m_main.opt_FullScreen(); };
    Btn_ShowCodP->OnClick = [this](TZQImgGdiBitBtn*) { Mng_LookOn->draw_boardcod(); };
    // Installed once the corner buttons exist, because eventFilter places them at each resize of
    // this panel.
    Panel_LeftBase->installEventFilter(this);
}

void TFrameRecordLookOn::build_Info(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(2, 2, 2, 2);
    Panel_SGFInfo = new QWidget(host);
    Panel_SGFInfo->setObjectName(QStringLiteral("Panel_SGFInfo"));
    auto* grid = new QGridLayout(Panel_SGFInfo);
    Label_SgfInfoHint = player_Label(Panel_SGFInfo, "Label_SgfInfoHint", d.CAP_SGFINFO, "maroon");
    if (m_main.SFT_BIG)
        Label_SgfInfoHint->setFont(*m_main.SFT_BIG);
    grid->addWidget(Label_SgfInfoHint, 0, 0, 1, 2);
    // Each row holds the addresses of two label members, and the loop below creates the labels and
    // stores them there. The caption pointers lead into the language dictionary and are used only
    // during this call.
    const struct {
        const char* hint;
        QLabel** label;
        const QString* caption;
        const char* value;
        QLabel** field;
    } rows[] = {
        {"Label_BKHint", &Label_BKHint, &d.CAP_BLACK, "Label_BKNick", &Label_BKNick},
        {"Label_WTHint", &Label_WTHint, &d.CAP_WHITE, "Label_WTNick", &Label_WTNick},
        {"Label_GmTpHInt", &Label_GmTpHInt, &d.CAP_SGFTYPE, "Label_GmType", &Label_GmType},
        {"Label_GmCountHint", &Label_GmCountHint, &d.CAP_SGFCOUNT, "Label_GmCount", &Label_GmCount},
        {"Label_RestHint", &Label_RestHint, &d.CAP_SGFRESULT, "Label_GMResult", &Label_GMResult}};
    int line = 1;
    for (const auto& row : rows) {
        *row.label =
            player_Label(Panel_SGFInfo, row.hint, *row.caption + QStringLiteral(": "), HintColour);
        grid->addWidget(*row.label, line, 0);
        *row.field = player_Label(Panel_SGFInfo, row.value, QString(), ValueColour);
        grid->addWidget(*row.field, line++, 1);
    }
    column->addWidget(Panel_SGFInfo);
    // Only the text pane has a stretch, so it takes the height left over by the info panel and the
    // tools.
    column->addWidget(Playback->WBS_ShTxt, 1);
}

void TFrameRecordLookOn::build_Controls(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* tools = new QWidget(host);
    tools->setObjectName(QStringLiteral("Panel_BtTools"));
    auto* grid = new QGridLayout(tools);
    m_controls = std::make_unique<TZQLessonPlayerControls>(m_main, *Playback, tools);
    share_From(*m_controls);
    TrackBar_PlySpeed = new QSlider(Qt::Horizontal, tools);
    TrackBar_PlySpeed->setObjectName(QStringLiteral("TrackBar_PlySpeed"));
    TrackBar_PlySpeed->setRange(0, 5);
    TrackBar_PlySpeed->setEnabled(false);
    TrackBar_PlySpeed->hide();
    Btn_LoadRec = player_Button(tools, "Btn_LoadRec", d.CAP_LOADREC);
    Btn_LoadLocalRec = player_Button(tools, "Btn_LoadLocalRec", d.CAP_LOADLOCALVID);
    Btn_LoadLocalRec->hide();
    if (m_main.RES_MIX)
        for (TZQImgGdiBitBtn* load : {Btn_LoadRec, Btn_LoadLocalRec})
            TZQGoDrawUtil::set_GdiBtnSkin_Dark(load, font(), false, *m_main.RES_MIX);
    m_controls->place(*grid, 0);
    grid->addWidget(Btn_LoadRec, 2, 0, 1, 2);
    grid->addWidget(Btn_LoadLocalRec, 2, 2, 1, 2);
    // The layout is the one build_Info created on the same host; without it this pointer would be
    // null.
    host->layout()->addWidget(tools);
    Btn_LoadRec->OnClick = [this](TZQImgGdiBitBtn*) { Btn_LoadRecClick(); };
    Btn_LoadLocalRec->OnClick = [this](TZQImgGdiBitBtn*) { Playback->Load_LocalRecData(); };
}

void TFrameRecordLookOn::build_Buttons(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    auto* row = new QHBoxLayout;
    Btn_ROrbit = player_Button(host, "Btn_ROrbit", d.CAP_ORBITJUDGE);
    Btn_RStudy = player_Button(host, "Btn_RStudy", d.CAP_STUDYGO);
    Btn_RShowNum = player_Button(host, "Btn_RShowNum", d.CAP_SHOWNUM);
    Btn_RMenu = player_Button(host, "Btn_RMenu", d.CAP_MENU);
    Btn_RExtRoom = player_Button(host, "Btn_RExtRoom", d.CAP_EXITROOM);
    Btn_RMenu->setEnabled(false);
    TZQLessonPlayerControls::add_RoomButtons(
        m_main, font(), *row, {Btn_ROrbit, Btn_RStudy, Btn_RShowNum, Btn_RMenu, Btn_RExtRoom},
        Btn_RExtRoom);
    // The cast relies on build_Info having given the host a QVBoxLayout; another kind of layout
    // there would break it.
    static_cast<QBoxLayout*>(host->layout())->addLayout(row);
    Btn_ROrbit->OnClick = [this](TZQImgGdiBitBtn*) { toshow_OrbitJudge(); };
    Btn_RStudy->OnClick = [this](TZQImgGdiBitBtn*) { Btn_RStudyClick(); };
    Btn_RShowNum->OnClick = [this](TZQImgGdiBitBtn*) { Mng_LookOn->to_paintNum(); };
    Btn_RExtRoom->OnClick = [this](TZQImgGdiBitBtn*) { exit_Room(); };
}

void TFrameRecordLookOn::connect_Playback() {
    TZQLessonPlayback& p = *Playback;
    // Closes the list of recordings, if one is open, before a recording is loaded.
    p.OnBeforeLoad = [this] {
        if (m_main.dlg_vdlist)
            m_main.dlg_vdlist->close();
    };
    p.OnDiagramClick = [this](const ZQMornaSmcDgm_Info& dgminfo) { show_UsScmDgmDlg(dgminfo); };
}

// Hints yellow and values white, the title and the clock in their own hues,
// each shaded where the right panel's picture would swallow it.
void TFrameRecordLookOn::show_Colours() {
    if (m_main.SFT_XBIG)
        for (QLabel* clock : {Label_NowTm, Label_RecTm})
            clock->setFont(*m_main.SFT_XBIG);
    const QList<QImage>* pictures = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    // Index 7 needs at least eight pictures; with fewer, or with no resources, the labels are
    // shaded against the plain window colour instead.
    const QColor ground = pictures && PlayerRightBackground < pictures->size()
                              ? player_GroundOf(pictures->at(PlayerRightBackground))
                              : palette().color(QPalette::Window);
    const std::pair<QList<QLabel*>, const char*> looks[] = {
        {{Label_BKHint, Label_WTHint, Label_GmTpHInt, Label_GmCountHint, Label_RestHint,
          m_controls->Label_SDVolume},
         HintColour},
        {{Label_BKNick, Label_WTNick, Label_GmType, Label_GmCount, Label_GMResult}, ValueColour},
        {{Label_SgfInfoHint, Label_NowTm}, "maroon"},
        {{Label_RecTm}, "blue"}};
    for (const auto& [labels, colour] : looks)
        for (QLabel* label : labels)
            player_Tint(label, colour, ground);
}

bool TFrameRecordLookOn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_LeftBase && event->type() == QEvent::Resize) {
        // Only watches the resize; the event still goes on to the base filter below.
        TZQLessonRoomKit::place_CornerButtons(Panel_LeftBase, Btn_FullScreenP, Btn_ShowCodP);
    }
    return TZQGoFrameInterface::eventFilter(watched, event);
}

// The room-frame base.

void TFrameRecordLookOn::reset_GoImg(TZQGoResourceMIX* resmix) {
    Mng_LookOn->reset_GoImg(resmix);
}

void TFrameRecordLookOn::reset_WebFont() {
    Playback->reset_WebFont();
}

QString TFrameRecordLookOn::get_FrameTitleInfo() {
    return m_main.LANG_DIC->USPOS_RMVDLK;
}

void TFrameRecordLookOn::exit_Room() {
    // opt_FullScreen is also what the corner button calls to enter full screen, so it is called
    // here only when the window is in that state.
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    // Stopped before the room closes, so that no further message is played into it.
    Playback->Stop_rec();
    m_main.WMCloseRoomNoSend(LocalRoomLessonPlayerGo);
}

// Recordings.

void TFrameRecordLookOn::Load_RecData(const QByteArray& vddata) {
    Playback->Load_RecData(vddata);
}

void TFrameRecordLookOn::Btn_LoadRecClick() {
    // The button is disabled only when a dialog was really opened; toFree_VdListDlg enables it
    // again.
    if (m_main.show_ServListDlg(TDialogServItemList::Recording))
        Btn_LoadRec->setEnabled(false);
}

void TFrameRecordLookOn::toRec_VidListInfo(int srchkey, const QList<TZQServListItem>& vidlist) {
    // The list needs its dialog, so the dialog is asked for here too; when none is given, the
    // entries are dropped and the button keeps its state.
    if (TDialogServItemList* dialog = m_main.show_ServListDlg(TDialogServItemList::Recording)) {
        dialog->add_UnListInfoToList(srchkey, vidlist);
        Btn_LoadRec->setEnabled(false);
    }
}

void TFrameRecordLookOn::toFree_VdListDlg() {
    // Acts only while the main window still holds the dialog, so it has to be called before
    // dlg_vdlist is cleared.
    if (m_main.dlg_vdlist)
        Btn_LoadRec->setEnabled(true);
}

// The board operations.

bool TFrameRecordLookOn::is_BoardPoint(int x, int y) const {
    // Asks the board as it stands now, so the answer depends on the last size set: (15, 15) is a
    // point on a 19-line board but not on a 13-line one.
    return Mng_LookOn->Logic_Board->is_OnBoard(x, y);
}

void TFrameRecordLookOn::net_AddStone(int x, int y, int col) {
    // A pass at (-1, -1) or the empty colour places nothing and leaves the board as it was.
    if (is_BoardPoint(x, y) && (col == GoColorBlack || col == GoColorWhite))
        Mng_LookOn->add_Stone(x, y, col, true);
}

void TFrameRecordLookOn::net_AddMark(int x, int y, QChar chr) {
    // A missing character or one outside the ASCII letters and digits adds no mark.
    if (is_BoardPoint(x, y) && player_IsMarkCharacter(chr))
        Mng_LookOn->add_CNMark(x, y, chr);
}

void TFrameRecordLookOn::net_ClrSGF() {
    Mng_LookOn->clear_RMBoard(true);
    // The labels describe the record just removed, so they are emptied with it.
    for (QLabel* value : {Label_BKNick, Label_WTNick, Label_GmType, Label_GmCount, Label_GMResult})
        value->clear();
}

void TFrameRecordLookOn::net_ResetBDSize(int bdsz) {
    // Sizes 9 to 19 are accepted. With 8 or 20 nothing happens at all: the old board, its record
    // and the labels stay.
    if (bdsz < PlayerSmallestRoad || bdsz > PlayerLargestRoad)
        return;
    // Clears the old position before the number of lines changes, so its stones are not carried
    // over to a board of another size.
    net_ClrSGF();
    Mng_LookOn->game_resetRoad(bdsz);
}

void TFrameRecordLookOn::net_LoadSGFString(const QString& sgfstr) {
    if (sgfstr.size() > PlayerMaxRecordChars)
        return;
    Mng_LookOn->load_SGFString(sgfstr);
    show_SGFInfo();
}

void TFrameRecordLookOn::net_LoadSGFAtStep(const QString& sgfstr, int stidx) {
    // The record has to be loaded first, because the step counts within it. Step 0 goes through
    // go_ToNum; only a negative step takes the other branch.
    net_LoadSGFString(sgfstr);
    // As a student's join does: the teacher's board showed the record's start.
    if (stidx < 0)
        Mng_LookOn->go_Start(true);
    else
        Mng_LookOn->go_ToNum(stidx);
}

void TFrameRecordLookOn::show_SGFInfo() {
    // Without a record the labels keep what they showed; net_ClrSGF is what empties them.
    if (!Mng_LookOn->SGF_Info)
        return;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGoSGFInfo& r = *Mng_LookOn->SGF_Info;
    Label_BKNick->setText(r.game_black);
    Label_WTNick->setText(r.game_white);
    // A game_hate of 2 shows the handicap caption, " : 2" and the closing dictionary text; 0 or
    // less shows the text for a game without handicap.
    Label_GmType->setText(r.game_hate <= 0 ? d.GAME_RANDOM
                                           : d.GAME_YIELDCAP + QStringLiteral(" : ") +
                                                 QString::number(r.game_hate) + d.MSG_GAMEOVERCHN);
    Label_GmCount->setText(QString::number(r.stone_id.size()));
    Label_GMResult->setText(r.get_ResultString());
}

// Study, diagrams and the territory estimate.

void TFrameRecordLookOn::open_StudyDialog(int roomnum,
                                          const std::function<void(TDialogGameLookOn&)>& fill) {
    // The fill functions passed in capture their data by reference, so open_Held has to call fill
    // before it returns.
    TDialogGameLookOn::open_Held(m_main, roomnum, false, false, fill);
}

void TFrameRecordLookOn::show_UsScmDgmDlg(const ZQMornaSmcDgm_Info& dgminfo) {
    // A study dialog already on screen is left alone, so a click on another diagram does nothing
    // until it is closed.
    if (TDialogGameLookOn::is_HeldShown(m_main))
        return;
    open_StudyDialog(LocalRoomLessonPlayerGo,
                     [&dgminfo](TDialogGameLookOn& dialog) { dialog.ini_StonesInfo(dgminfo); });
}

void TFrameRecordLookOn::Btn_RStudyClick() {
    if (TDialogGameLookOn::is_HeldShown(m_main))
        return;
    const std::unique_ptr<TZQGoSGFInfo> record = Mng_LookOn->get_NowStudyDlgSgfObj();
    // This dialog gets -1 as its room number, while one opened from a diagram gets the player's
    // local number. No dialog opens when the manager returns no record.
    if (record)
        open_StudyDialog(-1, [&record](TDialogGameLookOn& dialog) { dialog.ini_StonesInfo(*record); });
}

void TFrameRecordLookOn::toshow_OrbitJudge() {
    // No null tests are needed here: the constructor makes both the board manager and the estimate
    // dialog, and they last until the destructor.
    TZQLessonOrbitJudge::toggle(*Mng_LookOn, *dlg_orbit, *this);
}

void TFrameRecordLookOn::toclose_OrbitJudge() {
    TZQLessonOrbitJudge::close(*Mng_LookOn);
}
