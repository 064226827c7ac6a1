/*
 * Builds and runs an editor form for Go records: a board with step and edit tools on the left, and
 * on the right the record's name and result above a numbered list of records that can be saved as
 * one courseware file. Mng_LookOn holds the record on the board, while SgfUn_List and the rows of
 * ListView_SgfUn hold the collected ones and must change together, entry for row. Two numbers tie
 * the halves: sel_sgfnum is the selected row and upsgf_index the entry last loaded onto the board,
 * both counted from 1 with -1 for none. After an operation that may change the board's mode,
 * set_ButtonOpe brings the buttons back in line with it.
 */
#include "go/lessons/CFrameSGFMaker.h"

#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQFlowLayout.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReportListView.h"
#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"
#include "go/ZQGoBoardModes.h"
#include "go/lessons/CZQGoSGFMakerRMMng.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSaveFile>
#include <QtGui/QCursor>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>

#include <functional>
#include <tuple>
#include <utility>

namespace {

constexpr int MakerRightWidth = 260;
constexpr int MakerButtonHeight = 26;
constexpr int MakerBoardSizes[] = {9, 13, 19};
// The two background numbers are positions in the resource's bak_bmpList, so they depend on the
// order of that list.
constexpr int MakerRightBackground = 8;
constexpr int MakerBottomBackground = 11;
// A courseware file this short holds no record.
constexpr qint64 MakerLargestEmptyCourseware = 9;
// The result codes of a typed result read under this rule.
constexpr int MakerResultRule = 2;

// QSaveFile writes to a temporary file and puts it in place on commit, so a failed save leaves an
// earlier file at this path as it was. The writes are not checked one by one because a write error
// makes commit return false.
bool maker_WriteUtf8(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The UTF-8 byte order mark, written as raw bytes ahead of the text.
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    return file.commit();
}

// The part after the last dot in lower case, so "a.b.SGN" gives "sgn". A name without a dot gives
// an empty string, which matches neither kind in open_Files.
QString maker_Suffix(const QString& path) {
    return QFileInfo(path).suffix().toLower();
}

} // namespace

// The order matters: the manager needs Panel_LeftBase from build_Board, connect_Buttons inside
// ini_SGFMakerUI takes a pointer to the manager, and set_ButtonOpe uses both the manager and the
// finished buttons.
TFrameSGFMaker::TFrameSGFMaker(TMainForm& main) : m_main(main) {
    setObjectName(QStringLiteral("TFrameSGFMaker"));
    build_Board();
    Mng_LookOn = std::make_unique<TZQGoSGFMakerRMMng>(Panel_LeftBase, m_main.RES_MIX, 19);
    Mng_LookOn->Room_ID = LocalRoomRecordEditor;
    // Something placed on the free board can be cleared again.
    Mng_LookOn->OnBoardEdited = [this] {
        // In the other modes set_ButtonOpe has already enabled the button, so there is nothing to
        // do for them.
        if (Mng_LookOn->Now_Mod == GoModeFreeBoard)
            Btn_ClearSGF->setEnabled(true);
    };
    ini_SGFMakerUI();
    TZQGoFrameInterface::set_RoomNum(LocalRoomRecordEditor);
    set_ButtonOpe();
    // No entry has been loaded yet, and set_ButtonOpe does not touch this button.
    Btn_UpToSgfUn->setEnabled(false);
}

TFrameSGFMaker::~TFrameSGFMaker() {
    // The children outlive this part of the frame: nothing of theirs may call back into it.
    for (QWidget* panel : {Panel_LeftBase, Panel_LeftBDBase, Panel_RightBase})
        panel->removeEventFilter(this);
    ListView_SgfUn->OnSelectItem = nullptr;
    ListView_SgfUn->OnDblClick = nullptr;
    ListView_SgfUn->OnMouseDown = nullptr;
    // The board's layers live on the board panel; the manager goes first.
    Mng_LookOn.reset();
}

int TFrameSGFMaker::get_RoomType() {
    return RoomTypeRecordEditor;
}

int TFrameSGFMaker::get_ChessType() {
    return ChessKindGo;
}

void TFrameSGFMaker::reset_GoImg(TZQGoResourceMIX* resmix) {
    Mng_LookOn->reset_GoImg(resmix);
}

void TFrameSGFMaker::exit_Room() {
    // Full screen is a state of the main window and would outlast the room, so it is left first.
    if (m_main.Is_FullScreen)
        m_main.opt_FullScreen();
    // Closing comes last, and nothing of the frame is used after it.
    m_main.WMCloseRoomNoSend(get_RoomNum());
}

QString TFrameSGFMaker::get_FrameTitleInfo() {
    return m_main.LANG_DIC->USPOS_RMSGFMK;
}

// Building the form.

TZQImgGdiBitBtn* TFrameSGFMaker::add_Button(QWidget* parent, const char* name, int width) {
    // The parent owns the button, so the pointers kept in the frame are not deleted by hand. The
    // height is the common one; build_Board changes it for its corner buttons.
    auto* button = new TZQImgGdiBitBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, MakerButtonHeight);
    return button;
}

void TFrameSGFMaker::ini_SGFMakerUI() {
    if (m_main.SFT_NORM)
        setFont(*m_main.SFT_NORM);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    build_Tools();
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    // The stretch gives spare height to the board and leaves the tool panel at the height it asks
    // for.
    left->addWidget(Panel_LeftBase, 1);
    left->addWidget(Panel_LeftBDBase);
    root->addLayout(left, 1);
    build_RightPanel();
    root->addWidget(Panel_RightBase);
    build_Menus();
    connect_Buttons();
    // The filters go on last, because eventFilter uses the background labels and the manager and
    // these must exist by the first event.
    Panel_LeftBase->installEventFilter(this);
    Panel_LeftBDBase->installEventFilter(this);
    Panel_RightBase->installEventFilter(this);
}

// The label is put in no layout, so it can lie under the whole panel; lower() keeps it behind the
// controls and draw_Background gives it its size.
QLabel* TFrameSGFMaker::add_Background(QWidget* panel) {
    auto* image = new QLabel(panel);
    image->lower();
    return image;
}

// Stretches the label over its panel and draws the picture at that position. With no resource, or
// a list too short for it (picture 11 needs at least 12 entries), just the size is set.
void TFrameSGFMaker::draw_Background(QLabel* image, int picture) {
    image->setGeometry(image->parentWidget()->rect());
    const QList<QImage>* pictures = m_main.RES_MIX ? &m_main.RES_MIX->bak_bmpList : nullptr;
    if (pictures && picture < pictures->size())
        TZQGoDrawUtil::draw_BakImg(image, QPixmap::fromImage(pictures->at(picture)));
}

// Runs before the manager exists, which takes this panel as its board. The corner buttons are in
// no layout; eventFilter places them when the panel is resized.
void TFrameSGFMaker::build_Board() {
    Panel_LeftBase = new QWidget(this);
    Panel_LeftBase->setObjectName(QStringLiteral("Panel_LeftBase"));
    Btn_FullScreenP = add_Button(Panel_LeftBase, "Btn_FullScreenP", 18);
    Btn_ShowNumSt = add_Button(Panel_LeftBase, "Btn_ShowNumSt", 18);
    Btn_ShowCodP = add_Button(Panel_LeftBase, "Btn_ShowCodP", 18);
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const std::pair<TZQImgGdiBitBtn*, const QString*> corners[] = {
        {Btn_FullScreenP, &d.CAP_FULLSCREEN},
        {Btn_ShowNumSt, &d.CAP_SHOWNUM},
        {Btn_ShowCodP, &d.HINT_BOARDCOD}};
    for (const auto& [corner, hint] : corners) {
        // add_Button made them 18 wide and 26 high; this makes them 18 by 18.
        corner->setFixedHeight(18);
        corner->set_Hint(*hint);
    }
    if (!m_main.RES_MIX)
        return;
    const TZQGoResourceMIX& res = *m_main.RES_MIX;
    TZQGoDrawUtil::set_BoardCornerIcons(res, Btn_FullScreenP, Btn_ShowCodP);
    // The move numbers show the tool list's number tag.
    constexpr int NumbersPicture = 7;
    TZQGoDrawUtil::set_BtnIcon(Btn_ShowNumSt, res.NormToolsBtnList, res.NormToolsBtnAList,
                               NumbersPicture);
}

void TFrameSGFMaker::build_Tools() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Panel_LeftBDBase = new QWidget(this);
    Panel_LeftBDBase->setObjectName(QStringLiteral("Panel_LeftBDBase"));
    Image_BottomBG = add_Background(Panel_LeftBDBase);
    auto* rows = new QVBoxLayout(Panel_LeftBDBase);
    rows->setContentsMargins(2, 2, 2, 2);
    Panel_SpdToolsBase = new QWidget(Panel_LeftBDBase);
    Panel_SpdToolsBase->setObjectName(QStringLiteral("Panel_SpdToolsBase"));
    auto* nav = new TZQFlowLayout(Panel_SpdToolsBase);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(2);
    // Makes a button with a direction picture. The same position is used in both picture lists, so
    // the two must run in the same order.
    const auto pictured = [&](const char* name, const QString& hint, int icon) {
        TZQImgGdiBitBtn* button = add_Button(Panel_SpdToolsBase, name, MakerButtonHeight);
        button->set_Hint(hint);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_BtnIcon(button, m_main.RES_MIX->DirectBtnList,
                                       m_main.RES_MIX->DirectBtnAList, icon);
        return button;
    };
    const auto hints = d.step_Hints();
    // The step number picks the hint as well as the picture, so the hints and DirectBtnList must
    // follow one order.
    make_Steps([&](const char* name, int step) {
        TZQImgGdiBitBtn* button = pictured(name, *hints[step], step);
        nav->addWidget(button);
        return button;
    });
    // The jump shows the direction picture that follows the six steps'.
    Btn_goJump = pictured("Btn_goJump", d.HINT_GOJUMP, int(std::size(hints)));
    Edit_GoJump = new QLineEdit(Panel_SpdToolsBase);
    Edit_GoJump->setObjectName(QStringLiteral("Edit_GoJump"));
    Edit_GoJump->setFixedWidth(36);
    // Four characters allow up to 9999. Letters can still be typed, which is why Btn_goJumpClick
    // checks the text.
    Edit_GoJump->setMaxLength(4);
    // The button was made before the field, but the order of adding puts the field in front of it.
    nav->addWidget(Edit_GoJump);
    nav->addWidget(Btn_goJump);
    // The rows hold the addresses of the member pointers, so one loop both makes a button and
    // stores it in its member.
    const struct {
        TZQImgGdiBitBtn** made;
        const char* name;
        const QString* hint;
        const char* caption;
    } edits[] = {{&Btn_AddBlack, "Btn_AddBlack", &d.HINT_ADDBKSTONE, "\u25CF"},
                 {&Btn_AddWhite, "Btn_AddWhite", &d.HINT_ADDWTSTONE, "\u25CB"},
                 {&Btn_AddCht, "Btn_AddCht", &d.HINT_ADDCHT, "A"},
                 {&Btn_AddNum, "Btn_AddNum", &d.HINT_ADDNUM, "1"}};
    // The down state has to be allowed here: press_EditTool reads it to tell choosing a tool from
    // letting it go.
    for (const auto& edit : edits) {
        *edit.made = add_Button(Panel_SpdToolsBase, edit.name, MakerButtonHeight);
        (*edit.made)->set_Hint(*edit.hint);
        (*edit.made)->set_Caption(QString::fromUtf8(edit.caption));
        (*edit.made)->set_s_AlowDown(true);
        nav->addWidget(*edit.made);
    }
    const std::tuple<TZQImgGdiBitBtn**, const char*, const QString*> light[] = {
        {&Btn_ClearMark, "Btn_ClearMark", &d.CAP_CLEARMARK},
        {&Btn_Study, "Btn_Study", &d.CAP_STUDYPAUSE},
        {&Btn_Restore, "Btn_Restore", &d.CAP_STUDYRESTORE},
        {&Btn_ClearSGF, "Btn_ClearSGF", &d.CAP_CLEARBOARD},
        {&Btn_ResetBoard, "Btn_ResetBoard", &d.CAP_RESIZEBOARD}};
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    for (const auto& [made, name, caption] : light) {
        *made = add_Button(Panel_SpdToolsBase, name, 64);
        (*made)->set_Caption(*caption);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_GdiBtnSkin_LightA(*made, normal, true, *m_main.RES_MIX);
        nav->addWidget(*made);
    }
    // The two share a parent, so Qt lets one be checked at a time; set_ButtonOpe has to lift that
    // rule to clear both.
    Rbt_BKFirst = new QRadioButton(d.CAP_STDOPE_BKFIRST, Panel_SpdToolsBase);
    Rbt_BKFirst->setObjectName(QStringLiteral("Rbt_BKFirst"));
    Rbt_WTFirst = new QRadioButton(d.CAP_STDOPE_WTFIRST, Panel_SpdToolsBase);
    Rbt_WTFirst->setObjectName(QStringLiteral("Rbt_WTFirst"));
    nav->addWidget(Rbt_BKFirst);
    nav->addWidget(Rbt_WTFirst);
    auto* files = new QHBoxLayout;
    files->addWidget(Panel_SpdToolsBase);
    files->addStretch();
    const std::tuple<TZQImgGdiBitBtn**, const char*, const QString*> fileButtons[] = {
        {&Btn_AddToSgfUn, "Btn_AddToSgfUn", &d.CAP_SGFUTADD},
        {&Btn_UpToSgfUn, "Btn_UpToSgfUn", &d.CAP_SGFUTUPD},
        {&Btn_OpenFile, "Btn_OpenFile", &d.CAP_SGFUTOPEN}};
    for (const auto& [made, name, caption] : fileButtons) {
        *made = add_Button(Panel_LeftBDBase, name, 72);
        (*made)->set_Caption(*caption);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_GdiBtnSkin_LightB(*made, normal, true, *m_main.RES_MIX);
        files->addWidget(*made);
    }
    rows->addLayout(files);
}

void TFrameSGFMaker::build_RightPanel() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    Panel_RightBase = new QWidget(this);
    Panel_RightBase->setObjectName(QStringLiteral("Panel_RightBase"));
    // Keeps the column at its set width, so a wider window goes to the board.
    TZQFitColumn::hold(Panel_RightBase, MakerRightWidth);
    Image_RtBg = add_Background(Panel_RightBase);
    auto* column = new QVBoxLayout(Panel_RightBase);
    column->setContentsMargins(2, 2, 2, 3);
    ShpGrp_SgfInfo = new QGroupBox(d.CAP_SGFINFO, Panel_RightBase);
    ShpGrp_SgfInfo->setObjectName(QStringLiteral("ShpGrp_SgfInfo"));
    ShpGrp_SgfInfo->setStyleSheet(QStringLiteral("QGroupBox { color: maroon; }"));
    auto* fields = new QGridLayout(ShpGrp_SgfInfo);
    Label_SgfName = new QLabel(d.CAP_SGFUTNAME + QStringLiteral(" : "), ShpGrp_SgfInfo);
    Label_SgfResult = new QLabel(d.CAP_SGFRESULT + QStringLiteral(" : "), ShpGrp_SgfInfo);
    Edit_SgfName = new QLineEdit(ShpGrp_SgfInfo);
    Edit_SgfName->setObjectName(QStringLiteral("Edit_SgfName"));
    Edit_SgfResult = new QLineEdit(ShpGrp_SgfInfo);
    Edit_SgfResult->setObjectName(QStringLiteral("Edit_SgfResult"));
    fields->addWidget(Label_SgfName, 0, 0);
    fields->addWidget(Edit_SgfName, 0, 1);
    fields->addWidget(Label_SgfResult, 1, 0);
    fields->addWidget(Edit_SgfResult, 1, 1);
    column->addWidget(ShpGrp_SgfInfo);
    ShpGrp_SgfUnInfo = new QGroupBox(d.CAP_SGFUTINFO, Panel_RightBase);
    ShpGrp_SgfUnInfo->setObjectName(QStringLiteral("ShpGrp_SgfUnInfo"));
    ShpGrp_SgfUnInfo->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    auto* list = new QVBoxLayout(ShpGrp_SgfUnInfo);
    ListView_SgfUn = new TZQReportListView(ShpGrp_SgfUnInfo);
    ListView_SgfUn->setObjectName(QStringLiteral("ListView_SgfUn"));
    // The order of the columns is also the order of the cells in add_SgfUnItem and
    // upd_SingleSGFToSGFUN, and column 0 is read back as the entry's number on selection.
    ListView_SgfUn->set_Columns(
        {{d.CAP_SGFUTNUM, 48}, {d.CAP_SGFUTNAME, 95}, {d.CAP_SGFRESULT, 95}});
    list->addWidget(ListView_SgfUn);
    // The list's group takes the spare height, while the fields above and the buttons below keep
    // theirs.
    column->addWidget(ShpGrp_SgfUnInfo, 1);
    auto* buttons = new TZQFlowLayout;
    const QFont normal = m_main.SFT_NORM ? *m_main.SFT_NORM : QFont();
    const std::tuple<TZQImgGdiBitBtn**, const char*, const QString*> saves[] = {
        {&Btn_SaveSgf, "Btn_SaveSgf", &d.CAP_SGFSAVE},
        {&Btn_SaveSgfUn, "Btn_SaveSgfUn", &d.CAP_SGFUTSAVE}};
    for (const auto& [made, name, caption] : saves) {
        *made = add_Button(Panel_RightBase, name, 80);
        (*made)->set_Caption(*caption);
        if (m_main.RES_MIX)
            TZQGoDrawUtil::set_GdiBtnSkin_LightB(*made, normal, true, *m_main.RES_MIX);
        buttons->addWidget(*made);
    }
    Btn_RExtRoom = add_Button(Panel_RightBase, "Btn_RExtRoom", 60);
    Btn_RExtRoom->set_Caption(d.CAP_EXITROOM);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_RExtRoom, normal, false, *m_main.RES_MIX);
    buttons->addStretch();
    buttons->addWidget(Btn_RExtRoom);
    column->addLayout(buttons);
}

void TFrameSGFMaker::build_Menus() {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    PopMu_SgfUntOpe = new QMenu(this);
    PopMu_SgfUntOpe->setObjectName(QStringLiteral("PopMu_SgfUntOpe"));
    // This action is kept in a member because the right-click handler enables it according to the
    // selection.
    Mnu_RmvOneSgf = PopMu_SgfUntOpe->addAction(d.CAP_SGFUTDEL);
    Mnu_RmvOneSgf->setObjectName(QStringLiteral("Mnu_RmvOneSgf"));
    PopMu_SgfUntOpe->addSeparator();
    Mnu_ClrListSgfUn = PopMu_SgfUntOpe->addAction(d.CAP_SGFUTDELLIST);
    Mnu_ClrListSgfUn->setObjectName(QStringLiteral("Mnu_ClrListSgfUn"));
    connect(Mnu_RmvOneSgf, &QAction::triggered, this, [this] { Mnu_RmvOneSgfClick(); });
    connect(Mnu_ClrListSgfUn, &QAction::triggered, this, [this] { clear_SGFUN(); });
    PopMn_ReBdSize = new QMenu(this);
    PopMn_ReBdSize->setObjectName(QStringLiteral("PopMn_ReBdSize"));
    // The size is captured by value, so an action keeps its own number after the loop has ended.
    for (int size : MakerBoardSizes)
        connect(PopMn_ReBdSize->addAction(QString::number(size)), &QAction::triggered, this,
                [this, size] { reset_GMBoardSize(size); });
}

void TFrameSGFMaker::connect_Buttons() {
    // The handlers below keep this plain pointer, so the manager must exist before this runs, and
    // replacing it later would require connecting the buttons again.
    TZQGoSGFMakerRMMng* m = Mng_LookOn.get();
    // Drops the button argument, which most handlers have no use for. The edit tools set OnClick
    // directly because press_EditTool needs to know which one was pressed.
    const auto on = [](TZQImgGdiBitBtn* button, std::function<void()> act) {
        button->OnClick = [act](TZQImgGdiBitBtn*) { act(); };
    };
    const std::pair<TZQImgGdiBitBtn*, std::function<void()>> steps[] = {
        {Btn_goStart, [m] { m->go_Start(false); }}, {Btn_goPres5, [m] { m->go_Pres5(); }},
        {Btn_goPres, [m] { m->go_Pres(false); }},   {Btn_goNext, [m] { m->go_Next(false); }},
        {Btn_goNext5, [m] { m->go_Next5(); }},      {Btn_goEnd, [m] { m->go_End(); }}};
    for (const auto& [button, act] : steps)
        on(button, act);
    on(Btn_goJump, [this] { Btn_goJumpClick(); });
    for (TZQImgGdiBitBtn* tool : get_EditTools())
        tool->OnClick = [this](TZQImgGdiBitBtn* pressed) { press_EditTool(pressed); };
    on(Btn_ClearMark, [m] { m->clear_Marks(false); });
    // A result of 1 means the switch took place; otherwise the mode is unchanged and the buttons
    // stay as they are. Btn_Restore works the same way.
    on(Btn_Study, [this] {
        if (Mng_LookOn->set_ToStudyPlay() == 1)
            set_ButtonOpe();
    });
    on(Btn_Restore, [this] {
        if (Mng_LookOn->set_ToStudyOnly() == 1)
            set_ButtonOpe();
    });
    on(Btn_ClearSGF, [this] { set_ClrBoard(); });
    on(Btn_ResetBoard, [this] { PopMn_ReBdSize->popup(QCursor::pos()); });
    // toggled also fires for the side that loses its check, so the handler acts on the checked one
    // alone. This also makes the clearing in set_ButtonOpe leave the first player alone.
    connect(Rbt_BKFirst, &QRadioButton::toggled, this, [m](bool on) {
        if (on)
            m->set_IsBlackFirst(true);
    });
    connect(Rbt_WTFirst, &QRadioButton::toggled, this, [m](bool on) {
        if (on)
            m->set_IsBlackFirst(false);
    });
    on(Btn_ShowCodP, [m] { m->draw_boardcod(); });
    on(Btn_ShowNumSt, [m] { m->to_paintNum(); });
    on(Btn_FullScreenP, [this] { m_main.opt_FullScreen(); });
    on(Btn_SaveSgf, [this] { save_SingleSGFToFile(); });
    on(Btn_AddToSgfUn, [this] { save_SingleSGFToSGFUN(); });
    on(Btn_UpToSgfUn, [this] { upd_SingleSGFToSGFUN(); });
    on(Btn_SaveSgfUn, [this] { save_ToSGFUnFile(); });
    on(Btn_OpenFile, [this] { open_Files(); });
    on(Btn_RExtRoom, [this] { exit_Room(); });
    // Takes the entry number from the text of column 0, so the rows must stay numbered without
    // gaps. Selecting the row that shows "3" gives 3, which is SgfUn_List[2]; a deselection or a
    // text that is no number gives -1.
    ListView_SgfUn->OnSelectItem = [this](TZQReportListView::Item* item, bool selected) {
        bool number = false;
        const int row = selected ? ListView_SgfUn->get_Cell(item, 0).toInt(&number) : -1;
        sel_sgfnum = number ? row : -1;
    };
    ListView_SgfUn->OnDblClick = [this] { ListView_SgfUnDblClick(); };
    ListView_SgfUn->OnMouseDown = [this](Qt::MouseButton button, QPoint globalPos) {
        // With no rows neither command has anything to act on, so no menu opens. With rows but no
        // selection, clearing the list remains available.
        if (button != Qt::RightButton || ListView_SgfUn->row_Count() == 0)
            return;
        Mnu_RmvOneSgf->setEnabled(ListView_SgfUn->selected_Item() != nullptr);
        PopMu_SgfUntOpe->popup(globalPos);
    };
}

// Buttons by mode.

QList<TZQImgGdiBitBtn*> TFrameSGFMaker::get_EditTools() const {
    return {Btn_AddBlack, Btn_AddWhite, Btn_AddCht, Btn_AddNum};
}

// Makes the four tools exclude one another while still letting all be up. Btn_AddCht, for example,
// is at position 2 and so sets GoEditLetterMark.
void TFrameSGFMaker::press_EditTool(TZQImgGdiBitBtn* tool) {
    static constexpr int Modes[] = {GoEditBlack, GoEditWhite, GoEditLetterMark, GoEditNumberMark};
    const QList<TZQImgGdiBitBtn*> tools = get_EditTools();
    const qsizetype index = tools.indexOf(tool);
    if (index < 0)
        return;
    // The press has released a tool that was down, so no tool is chosen and stones alternate
    // again.
    if (!tool->get_Down()) {
        Mng_LookOn->set_MarkMode(GoEditAlternate);
        return;
    }
    for (TZQImgGdiBitBtn* other : tools)
        if (other != tool)
            other->set_Down(false);
    Mng_LookOn->set_MarkMode(Modes[index]);
}

// Sets the controls from the manager's mode: a record can be stepped forward and jumped through
// but not edited, trying moves adds the choice of the first side, and outside a record the edit
// tools work. It also drops the chosen tool, so call it after a mode change and not in the middle
// of an edit.
void TFrameSGFMaker::set_ButtonOpe() {
    const int mode = Mng_LookOn->Now_Mod;
    const bool record = mode == GoModeRecord;
    const bool trying = mode == GoModeTryMoves;
    Btn_Study->setEnabled(record);
    Btn_Restore->setEnabled(trying);
    // On the free board clearing needs at least one stone here; later edits enable the button
    // through OnBoardEdited.
    Btn_ClearSGF->setEnabled(mode != GoModeFreeBoard ||
                             !Mng_LookOn->Logic_Board->get_NowBoardStones().isEmpty());
    for (QWidget* w : forward_Steps<QWidget>() + QList<QWidget*>{Edit_GoJump, Btn_goJump})
        w->setEnabled(record);
    for (TZQImgGdiBitBtn* tool : get_EditTools()) {
        tool->setEnabled(!record);
        // Raised to agree with the return to GoEditAlternate at the end; a tool left down would
        // show a mode that is no longer set.
        tool->set_Down(false);
    }
    Btn_ClearMark->setEnabled(!record);
    if (trying) {
        // Neither side is chosen until the user picks one.
        for (QRadioButton* side : {Rbt_BKFirst, Rbt_WTFirst}) {
            // Qt does not let the checked button of an exclusive group be unchecked, so the rule
            // is lifted for the change and then restored.
            side->setAutoExclusive(false);
            side->setChecked(false);
            side->setAutoExclusive(true);
        }
    }
    Rbt_BKFirst->setEnabled(trying);
    Rbt_WTFirst->setEnabled(trying);
    Mng_LookOn->set_MarkMode(GoEditAlternate);
}

// An empty field is passed over in silence, while text such as "12a" brings up the input message
// and leaves the board where it is.
void TFrameSGFMaker::Btn_goJumpClick() {
    const QString text = Edit_GoJump->text().trimmed();
    if (text.isEmpty())
        return;
    bool number = false;
    const int step = text.toInt(&number);
    if (!number) {
        platform::MessageBox::show({m_main.LANG_DIC->MSG_INPUT_ERROR, m_main.LANG_DIC->APP_TITLE,
                                    platform::MessageBox::Buttons::Ok,
                                    platform::MessageBox::Icon::Information});
        return;
    }
    Mng_LookOn->go_ToNum(step);
}

// The board and its record.

void TFrameSGFMaker::forget_LoadedEntry() {
    // Without a loaded number upd_SingleSGFToSGFUN returns at once, so the disabled button and the
    // -1 say the same thing and are set together.
    upsgf_index = -1;
    Btn_UpToSgfUn->setEnabled(false);
}

// Empties the board together with what described it. The loaded entry is forgotten too, or an
// update could write the emptied board over it. The buttons come last because they read the mode
// that the clearing leaves.
void TFrameSGFMaker::set_ClrBoard() {
    Mng_LookOn->clear_RMBoard(false);
    Edit_SgfName->clear();
    Edit_SgfResult->clear();
    forget_LoadedEntry();
    set_ButtonOpe();
}

void TFrameSGFMaker::reset_GMBoardSize(int bdroad) {
    // Cleared first, so the name, the result and the loaded entry do not stay behind for a board
    // of another size.
    set_ClrBoard();
    Mng_LookOn->game_resetRoad(bdroad);
}

void TFrameSGFMaker::show_sgfinfo() {
    Edit_SgfName->setText(Mng_LookOn->SGF_Info->game_name);
    Edit_SgfResult->setText(Mng_LookOn->SGF_Info->get_ResultString());
}

// The clearing comes before the load, so a file that cannot be loaded leaves the fields blank and
// not with the previous record's name. The buttons are set in either case.
void TFrameSGFMaker::load_SingleSGFFile(const QString& filename) {
    set_ClrBoard();
    if (Mng_LookOn->load_SGFFile(filename) == 1)
        show_sgfinfo();
    set_ButtonOpe();
}

// With both fields filled it agrees without asking; if either is empty the user decides whether to
// go on.
bool TFrameSGFMaker::confirm_NameAndResult() {
    if (!Edit_SgfName->text().isEmpty() && !Edit_SgfResult->text().isEmpty())
        return true;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const QPointer<TFrameSGFMaker> self(this);
    const auto answer = platform::MessageBox::show({d.MSG_SGFNAMEORRES_ISNIL, d.APP_TITLE,
                                                    platform::MessageBox::Buttons::YesNo,
                                                    platform::MessageBox::Icon::Information});
    // The room may be closed while the question is up. The pointer is then null and the answer is
    // false, so callers return before they touch a member.
    return self && answer == platform::MessageBox::Answer::Yes;
}

// Returns an empty path both for a cancelled dialog and for a room that closed meanwhile. Callers
// must return on it before they use the frame again.
QString TFrameSGFMaker::ask_SavePath(const QString& folder, const QString& filter,
                                     const QString& suffix) {
    // Creates the folder if needed, so the dialog can open there.
    QDir().mkpath(folder);
    platform::FileDialog::Request ask;
    ask.kind = platform::FileDialog::Kind::Save;
    ask.folder = folder;
    ask.filter = filter;
    ask.defaultSuffix = suffix;
    ask.parent = this;
    const QPointer<TFrameSGFMaker> self(this);
    const QString path = platform::FileDialog::ask(ask);
    // The room may have closed while the dialog was up.
    if (!self)
        return QString();
    // "C:/go/a.sgf" leaves "C:/go/". Open_Files starts from this folder next time, while the save
    // dialogs start from the folder their caller passes.
    if (!path.isEmpty())
        last_SaveFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    return path;
}

void TFrameSGFMaker::save_SingleSGFToFile() {
    if (!confirm_NameAndResult())
        return;
    const QString name = Edit_SgfName->text();
    const QString result = Edit_SgfResult->text();
    const QString path = ask_SavePath(m_main.get_QiPuRtPath_Go(),
                                      m_main.LANG_DIC->CAP_SGFCAP + QStringLiteral(" (*.sgf)"),
                                      QStringLiteral("sgf"));
    if (path.isEmpty())
        return;
    const std::unique_ptr<TZQGoSGFInfo> record = Mng_LookOn->get_SaveSGFObj(name, result);
    // The fields stay for another try when the file could not be written.
    if (!record)
        return;
    if (!record->saveToPath(path))
        return tell_NotSaved();
    // Reached after a successful write; the board itself keeps its record.
    Edit_SgfName->clear();
    Edit_SgfResult->clear();
}

// Courseware.

const TZQGoSGFInfo* TFrameSGFMaker::get_SgfUnItem(int number) const {
    if (number < 1 || number > get_SgfUnCount())
        return nullptr;
    return SgfUn_List[number - 1].get();
}

// Appends to the list and the view together, which keeps entry and row at the same position. The
// number is counted before the row is added, so a fifth entry after four rows shows "5".
void TFrameSGFMaker::add_SgfUnItem(std::unique_ptr<TZQGoSGFInfo> record, const QString& name,
                                   const QString& result) {
    SgfUn_List.push_back(std::move(record));
    ListView_SgfUn->add_Item({QString::number(ListView_SgfUn->row_Count() + 1), name, result});
}

// Closes the gap after a removal: when row 2 of 4 goes, the rows showing 3 and 4 become 2 and 3,
// matching their positions in SgfUn_List again.
void TFrameSGFMaker::renum_SgfUnItems() {
    for (int row = 0; row < ListView_SgfUn->row_Count(); ++row)
        ListView_SgfUn->set_Cell(ListView_SgfUn->item_At(row), 0, QString::number(row + 1));
}

// Adds the board's record as a new entry. The fields, the board and upsgf_index stay as they are,
// so a second press appends a second entry, and an update still goes to the entry loaded before.
void TFrameSGFMaker::save_SingleSGFToSGFUN() {
    if (!confirm_NameAndResult())
        return;
    const QString name = Edit_SgfName->text();
    const QString result = Edit_SgfResult->text();
    std::unique_ptr<TZQGoSGFInfo> record = Mng_LookOn->get_SaveSGFObj(name, result);
    if (!record)
        return;
    // What the row shows is what the entry holds, in every mode.
    record->game_name = name;
    // The entry keeps the result as typed, while the row gets the text that get_GMResultString
    // makes of it under MakerResultRule.
    record->game_result = result;
    add_SgfUnItem(std::move(record), name,
                  TZQGoSGFInfo::get_GMResultString(result, MakerResultRule));
}

void TFrameSGFMaker::upd_SingleSGFToSGFUN() {
    // The number is tested first, so no question appears when there is no entry to update.
    if (upsgf_index < 1 || !confirm_NameAndResult())
        return;
    std::unique_ptr<TZQGoSGFInfo> record =
        Mng_LookOn->get_SaveSGFObj(Edit_SgfName->text(), Edit_SgfResult->text());
    if (!record)
        return;
    record->game_name = Edit_SgfName->text();
    record->game_result = Edit_SgfResult->text();
    // The texts are taken before the record is moved into the list, since the moved pointer is
    // null afterwards.
    const QStringList row{QString::number(upsgf_index), record->game_name,
                          record->get_ResultString()};
    // Keeps the indexing below inside the list. Add_SgfUnItem numbers the row itself, so row[0] is
    // not passed on.
    if (upsgf_index > get_SgfUnCount()) {
        add_SgfUnItem(std::move(record), row[1], row[2]);
        return;
    }
    SgfUn_List[upsgf_index - 1] = std::move(record);
    ListView_SgfUn->set_Texts(ListView_SgfUn->item_At(upsgf_index - 1), row);
}

void TFrameSGFMaker::ListView_SgfUnDblClick() {
    const TZQGoSGFInfo* entry = get_SgfUnItem(sel_sgfnum);
    if (ListView_SgfUn->row_Count() == 0 || !entry)
        return;
    const int number = sel_sgfnum;
    set_ClrBoard();
    // The clearing above has reset upsgf_index, so the number is set after a successful load; if
    // the load fails, the update button stays disabled.
    if (Mng_LookOn->load_SGFObject(entry) == 1) {
        upsgf_index = number;
        Btn_UpToSgfUn->setEnabled(true);
        show_sgfinfo();
    }
    set_ButtonOpe();
}

void TFrameSGFMaker::Mnu_RmvOneSgfClick() {
    if (sel_sgfnum < 1 || sel_sgfnum > get_SgfUnCount())
        return;
    // Fixed before the row is deleted, so a selection change during the deletion cannot alter
    // which entry is meant.
    const int index = sel_sgfnum - 1;
    SgfUn_List.erase(SgfUn_List.begin() + index);
    ListView_SgfUn->delete_Item(ListView_SgfUn->item_At(index));
    renum_SgfUnItems();
    sel_sgfnum = -1;
    // Forgotten even when another entry was removed, because numbers shift: with entry 5 loaded,
    // removing entry 2 makes it number 4, and an update would hit the wrong one.
    forget_LoadedEntry();
}

// Empties the list and both numbers that point into it. The board and its fields keep what they
// show.
void TFrameSGFMaker::clear_SGFUN() {
    SgfUn_List.clear();
    ListView_SgfUn->clear_Items();
    sel_sgfnum = -1;
    forget_LoadedEntry();
}

void TFrameSGFMaker::save_ToSGFUnFile() {
    if (SgfUn_List.empty())
        return;
    const QString path = ask_SavePath(m_main.get_ProgramFolder() + QStringLiteral("self/"),
                                      m_main.LANG_DIC->CAP_SGFUNCAP + QStringLiteral(" (*.sgn)"),
                                      QStringLiteral("sgn"));
    if (path.isEmpty())
        return;
    // The texts follow the order of the list, which is the order of the rows on screen. Saving
    // leaves the entries in place.
    QStringList texts;
    for (const std::unique_ptr<TZQGoSGFInfo>& entry : SgfUn_List)
        texts.append(entry->create_SgfString());
    if (!maker_WriteUtf8(path, TZQGoSGFInfo::get_SGFToSGFUNStr(texts)))
        tell_NotSaved();
}

void TFrameSGFMaker::tell_NotSaved() const {
    platform::MessageBox::show(
        {TZQPlatformNotices::record_NotSaved(*m_main.LANG_DIC, TZQPlatformNotices::CannotWriteRecord),
         m_main.LANG_DIC->APP_TITLE});
}

// Adds a record file to the list without touching the board. A file that does not load adds no
// row.
void TFrameSGFMaker::open_SingleSGFToUN(const QString& filename) {
    auto record = std::make_unique<TZQGoSGFInfo>();
    if (record->loadFromFile(filename) != 1)
        return;
    // Copied before the call: the order in which arguments are evaluated is not fixed, so reading
    // the record beside its own move could use a null pointer.
    const QString name = record->game_name;
    const QString result = record->get_ResultString();
    add_SgfUnItem(std::move(record), name, result);
}

// Appends a courseware file's records to those already listed: three records opened onto a list of
// two become rows 3 to 5. A file that does not exist has size 0 and so stops at the size test.
void TFrameSGFMaker::open_SGFUnFile(const QString& filename) {
    QFile file(filename);
    // Checked before it is read whole.
    if (file.size() <= MakerLargestEmptyCourseware || file.size() > TZQGoSGFInfo::MaxFileBytes ||
        !file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& sgf : TZQGoSGFInfo::get_SGFUNListSGF(text)) {
        auto record = std::make_unique<TZQGoSGFInfo>();
        // A record that cannot be read is skipped, and the ones after it are still added.
        if (record->loadFromString(sgf, true) != 1)
            continue;
        const QString name = record->game_name;
        const QString result = record->get_ResultString();
        add_SgfUnItem(std::move(record), name, result);
    }
}

void TFrameSGFMaker::open_Files() {
    // Starts in the folder last chosen in a save dialog, or in the program's own "self/" folder if
    // nothing has been saved yet.
    const QString folder = last_SaveFolder.isEmpty()
                               ? m_main.get_ProgramFolder() + QStringLiteral("self/")
                               : last_SaveFolder;
    QDir().mkpath(folder);
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    platform::FileDialog::Request ask;
    ask.kind = platform::FileDialog::Kind::OpenMany;
    ask.folder = folder;
    ask.filter =
        d.CAP_SGFCAP + QStringLiteral(",") + d.CAP_SGFUNCAP + QStringLiteral(" (*.sgf *.sgn)");
    ask.parent = this;
    const QPointer<TFrameSGFMaker> self(this);
    const QStringList paths = platform::FileDialog::askFiles(ask);
    // Tests the frame before anything else, since it may have been closed while the dialog was up.
    if (!self || paths.isEmpty())
        return;
    // A single record file opens on the board and replaces what is there, while a single
    // courseware file goes to the list.
    if (paths.size() == 1) {
        const QString suffix = maker_Suffix(paths.first());
        if (suffix == QLatin1String("sgf"))
            load_SingleSGFFile(paths.first());
        else if (suffix == QLatin1String("sgn"))
            open_SGFUnFile(paths.first());
        return;
    }
    // With several files the board is left alone: a record file becomes one entry and a courseware
    // file adds its records, in the order of the paths.
    for (const QString& path : paths) {
        const QString suffix = maker_Suffix(path);
        if (suffix == QLatin1String("sgf"))
            open_SingleSGFToUN(path);
        else if (suffix == QLatin1String("sgn"))
            open_SGFUnFile(path);
    }
}

// Layout.

bool TFrameSGFMaker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_LeftBase) {
        if (event->type() == QEvent::Resize) {
            TZQGoDrawUtil::place_BoardCornerButtons(Panel_LeftBase, Btn_FullScreenP, Btn_ShowNumSt,
                                                    Btn_ShowCodP);
            // The board is not resized here but at the next paint, so a run of resize events
            // before that paint costs one set_Resize.
            Is_PanelResize = true;
        } else if (event->type() == QEvent::Paint && Is_PanelResize) {
            // Cleared before the call, so a paint that follows from the resizing does not start it
            // again.
            Is_PanelResize = false;
            Mng_LookOn->set_Resize();
        }
    } else if (event->type() == QEvent::Resize && watched == Panel_LeftBDBase) {
        // The label is in no layout, so it has to be fitted to the panel again at a new size.
        draw_Background(Image_BottomBG, MakerBottomBackground);
    } else if (event->type() == QEvent::Resize && watched == Panel_RightBase) {
        draw_Background(Image_RtBg, MakerRightBackground);
    }
    // The events handled above are passed on as well, so the panels still get their normal
    // processing from the base.
    return TZQGoFrameInterface::eventFilter(watched, event);
}
