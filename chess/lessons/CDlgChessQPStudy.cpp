/*
 * Builds and runs the study window for two chess games, one template instantiated for each. Clicks
 * go to the manager in Mng_QPStudy, which holds the record, the board, the mode and the kind of
 * thing being added; set_ButtonOpe then reads the mode back and enables the controls that fit it.
 * Code that may change the mode therefore calls set_ButtonOpe afterwards. The window keeps its own
 * state for the room number, the two permissions and admod, the tool last chosen. Creation has a
 * fixed order: panels, manager, menus, then captions and layout.
 */
#include "chess/lessons/CDlgChessQPStudy.h"

#include "chess/lessons/CZQChessPieceMenus.h"
#include "chess/lessons/CZQChessRecordFiles.h"

#include "chess/CZQChessBeanTraits.h"
#include "chess/CZQChessRoomReceivers.h"
#include "chess/CZQChessTrsBean.h"
#include "client/CMainForm.h"
#include "client/ZQCallShielded.h"
#include "controls/CZQCaptionRow.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

#include <array>

namespace {

constexpr QSize StudyDlgDesignSize(864, 580);
// Replaces the design height when the window is first sized, so it opens at 864 by 700.
constexpr int StudyDlgHeight = 700;
constexpr QSize StudyDlgMinimum(690, 540);
constexpr int StudyDlgColumnWidth = 200;
constexpr int StudyDlgNoteHeight = 296;
constexpr int StudyDlgHeaderHeight = 36;
constexpr int StudyDlgToolBarHeight = 58;
constexpr QSize StudyDlgToolPanel(517, 50);
// An index into bak_bmpList, looked up through studyDlg_Picture.
constexpr int StudyDlgToolBackground = 11;
constexpr quint32 StudyDlgMemoColour = 14801614;
constexpr quint32 StudyDlgCaptionBlue = 0xFF0000;
// This index and the next one pick pictures from NormToolsBtnList.
constexpr int StudyDlgCodPicture = 2;
constexpr int StudyDlgLetterPicture = 6;
const QString StudyDlgSeparator = QStringLiteral("----------");

// Pairs a refused verdict with a pointer to a dictionary member, so the text is taken from the
// current dictionary at the moment it is shown.
struct StudyDlgPositionNotice {
    int verdict; // of the board's is_ValidAddStones
    QString TZQGOLangDic::*text;
};

// Where the two games' dialogs differ: the first colour's controls, the piece
// menus, the position check, the sound switch and the bean.
template <TZQChessKind Kind> struct StudyDlgKind;

// The button name, hint and picture indexes used through Traits are inherited from
// TZQChessPieceNames; what is written here is the rest of the difference.
template <> struct StudyDlgKind<TZQChessKind::International>
    : TZQChessPieceNames<TZQChessKind::International> {
    static constexpr std::array<StudyDlgPositionNotice, 1> PositionNotices{
        {{-2, &TZQGOLangDic::MSG_ICKINGMUSTBE}}};

    // Gives null when the object behind the interface is of another type, so the caller has to
    // test the result.
    static auto* bean(TMainForm& m) {
        return dynamic_cast<TZQChessTrsBean<TZQChessKind::International>*>(&m.get_IChsTrsBean());
    }
    static void set_Sound(TZQICQPStudyMng& mng, bool on) { mng.set_StoneSoundAffect(on); }
};

template <> struct StudyDlgKind<TZQChessKind::Chinese>
    : TZQChessPieceNames<TZQChessKind::Chinese> {
    // Verdict -1 is refused for this game as well; the international table lists -2 alone and lets
    // -1 pass.
    static constexpr std::array<StudyDlgPositionNotice, 2> PositionNotices{
        {{-2, &TZQGOLangDic::MSG_CCKINGMUSTBE}, {-1, &TZQGOLangDic::MSG_CCKINGCNOTFCIN}}};

    static auto* bean(TMainForm& m) {
        return dynamic_cast<TZQChessTrsBean<TZQChessKind::Chinese>*>(&m.get_CChsTrsBean());
    }
    static void set_Sound(TZQCCQPStudyMng& mng, bool on) { mng.set_IsPlaySound(on); }
};

// An index outside the list gives a null pixmap instead of an access past the end.
QPixmap studyDlg_Picture(const QList<QImage>& list, int index) {
    return index >= 0 && index < list.size() ? QPixmap::fromImage(list.at(index)) : QPixmap();
}

// A box set from code runs its handler as a click would, also when it stays as it was.
void studyDlg_SetChecked(QCheckBox* box, bool checked, const std::function<void()>& handler) {
    // QCheckBox emits toggled only on a real change. The handler is called by hand when the state
    // already fits and through the signal otherwise, so it runs once either way.
    if (box->isChecked() == checked)
        handler();
    else
        box->setChecked(checked);
}

} // namespace

template <TZQChessKind Kind>
TDlgChessQPStudy<Kind>::TDlgChessQPStudy(TMainForm& main)
    : QWidget(nullptr, Qt::Window), m_main(main) {
    // The object name tells the two games' windows apart, as both come from the same template.
    setObjectName(Kind == TZQChessKind::International ? QStringLiteral("TDlgIChsQPStudy")
                                                      : QStringLiteral("TDlgCChsQPStudy"));
    FormCreate();
}

template <TZQChessKind Kind> TDlgChessQPStudy<Kind>::~TDlgChessQPStudy() {
    // The manager's layers live on the board panel; it goes before them.
    Mng_QPStudy.reset();
}

// Creation

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::FormCreate() {
    // The font is set before any child exists, and the children made below inherit it unless they
    // are given their own.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    setMinimumSize(StudyDlgMinimum);
    crt_Board();
    crt_ToolBar();
    crt_InfoColumn();
    auto* whole = new QHBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);
    // Stretch 1 gives the board side the extra width when the window grows; the information column
    // keeps the width it is held at.
    whole->addWidget(Panel_LeftAllBase, 1);
    whole->addWidget(Panel_RtInfoBase);
    // The manager needs the board panel, so it comes after crt_Board. Click handlers set earlier
    // may name Mng_QPStudy because they read it when clicked, not when they are made.
    Mng_QPStudy = std::make_unique<Mng>(Panel_TopBase, m_main.RES_MIX);
    crt_PieceMenus();
    // Must follow the manager: checking the sound box in there runs CkBox_StSoundClick, which
    // dereferences Mng_QPStudy.
    ini_CtrlsShow();
    Is_PanelResize = false;
    // From here on, resizes of the two panels reach eventFilter. The layout work done before this
    // point calls Panel_BotBaseResize directly.
    Panel_TopBase->installEventFilter(this);
    Panel_BotBase->installEventFilter(this);
    resize(StudyDlgDesignSize.width(), StudyDlgHeight);
    // No room is bound yet. A room number above 0 counts as bound, and both the refresh and the
    // send button depend on it.
    Room_Num = -1;
    // Hidden by hand because set_ButtonOpe changes whether this button is enabled, not whether it
    // is visible.
    Btn_SdScmDgm->hide();
    is_CanDgmMsg = true;
    set_ButtonOpe();
}

// The parent widget owns the new button, so the pointers kept in the members are not deleted by
// hand.
template <TZQChessKind Kind>
TZQImgGdiBitBtn* TDlgChessQPStudy<Kind>::add_Button(QWidget* parent, const char* name,
                                                    const QRect& bounds) {
    auto* button = new TZQImgGdiBitBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(bounds);
    return button;
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::crt_Board() {
    Panel_LeftAllBase = new QWidget(this);
    Panel_LeftAllBase->setObjectName(QStringLiteral("Panel_LeftAllBase"));
    Panel_TopBase = new QWidget(Panel_LeftAllBase);
    Panel_TopBase->setObjectName(QStringLiteral("Panel_TopBase"));
    // The corner pair starts at 0, 0 and gets its real place in Panel_TopBaseResize, which keeps
    // it at the lower right.
    Btn_ShowCod = add_Button(Panel_TopBase, "Btn_ShowCod", {0, 0, 18, 18});
    Btn_TrsBoard = add_Button(Panel_TopBase, "Btn_TrsBoard", {0, 0, 18, 18});
    Btn_ShowCod->OnClick = [this](TZQImgGdiBitBtn*) { Mng_QPStudy->to_PaintBoardCod(); };
    Btn_TrsBoard->OnClick = [this](TZQImgGdiBitBtn*) {
        // Turning the board flips which side is down; the layout has to be run again for the
        // change to be drawn.
        Mng_QPStudy->set_FirstDown(!Mng_QPStudy->get_FirstDown());
        Mng_QPStudy->to_ResizeBdSize();
    };
    auto* boardRow = new QHBoxLayout;
    boardRow->setContentsMargins(20, 0, 0, 0);
    boardRow->addWidget(Panel_TopBase, 1);
    Panel_BotBase = new QWidget(Panel_LeftAllBase);
    Panel_BotBase->setObjectName(QStringLiteral("Panel_BotBase"));
    // A starting height. ini_CtrlsShow raises it when the wrapped tools need more.
    Panel_BotBase->setFixedHeight(StudyDlgToolBarHeight);
    auto* left = new QVBoxLayout(Panel_LeftAllBase);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addLayout(boardRow, 1);
    left->addWidget(Panel_BotBase);
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::crt_ToolBar() {
    using Traits = StudyDlgKind<Kind>;
    // Created before Panel_ToolBase so that it lies beneath it: Qt stacks siblings in the order
    // they are made. Image_MnTlsBk comes first inside the tool panel for the same reason.
    Image_ToolBag = new QLabel(Panel_BotBase);
    Image_ToolBag->setObjectName(QStringLiteral("Image_ToolBag"));
    Panel_ToolBase = new QWidget(Panel_BotBase);
    Panel_ToolBase->setObjectName(QStringLiteral("Panel_ToolBase"));
    Panel_ToolBase->resize(StudyDlgToolPanel);
    Image_MnTlsBk = new QLabel(Panel_ToolBase);
    Image_MnTlsBk->setObjectName(QStringLiteral("Image_MnTlsBk"));
    Image_MnTlsBk->setGeometry(QRect(QPoint(0, 0), StudyDlgToolPanel));
    QWidget* tools = Panel_ToolBase;
    Btn_ReFresh = add_Button(tools, "Btn_ReFresh", {2, 2, 61, 46});
    // First row: directions, sound, the add tools; second row: the mode buttons.
    int x = 66;
    // Hands out places from left to right with a gap of 2. Starting at x = 66, a width of 22 gives
    // 66 and moves x to 90. ini_CtrlsShow later rearranges both rows by the real caption widths.
    const auto next = [&x](int width, int top, int height) {
        const QRect bounds(x, top, width, height);
        x += width + 2;
        return bounds;
    };
    make_Steps([&](const char* name, int) { return add_Button(tools, name, next(22, 2, 22)); });
    CkBox_StSound = new QCheckBox(tools);
    CkBox_StSound->setObjectName(QStringLiteral("CkBox_StSound"));
    CkBox_StSound->setGeometry(next(70, 2, 22));
    Image_AddSt = new QLabel(tools);
    Image_AddSt->setObjectName(QStringLiteral("Image_AddSt"));
    Image_AddSt->setGeometry(next(16, 5, 16));
    Image_AddSt->setScaledContents(true);
    // The name of the first colour's button differs between the games and comes from the traits.
    Btn_AddFirstStone = add_Button(tools, Traits::FirstButton, next(22, 2, 22));
    Btn_AddBlackStone = add_Button(tools, "Btn_AddBlackStone", next(22, 2, 22));
    Btn_AddCht = add_Button(tools, "Btn_AddCht", next(22, 2, 22));
    ChkBox_Add = new QCheckBox(tools);
    ChkBox_Add->setObjectName(QStringLiteral("ChkBox_Add"));
    // The width is worked out before next moves x, so the box fills what is left of the row. With
    // six direction buttons made, x is 372 here and the width is 517 - 372 - 2 = 143, ending at
    // 515.
    ChkBox_Add->setGeometry(next(StudyDlgToolPanel.width() - x - 2, 2, 22));
    // The second row starts again under the first, at top 26.
    x = 66;
    Btn_Study = add_Button(tools, "Btn_Study", next(70, 26, 22));
    Btn_Restore = add_Button(tools, "Btn_Restore", next(70, 26, 22));
    Btn_SaveSGF = add_Button(tools, "Btn_SaveSGF", next(70, 26, 22));
    Btn_ClearSGF = add_Button(tools, "Btn_ClearSGF", next(70, 26, 22));
    Btn_ClearMark = add_Button(tools, "Btn_ClearMark", next(70, 26, 22));
    ini_ToolButtons();
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::ini_ToolButtons() {
    using Step = bool (Mng::*)();
    // Binds each direction button to its manager method through a member pointer, so a new step
    // needs one more entry here and a button from make_Steps.
    const std::pair<TZQImgGdiBitBtn*, Step> steps[] = {
        {Btn_goStart, &Mng::doqp_goStart}, {Btn_goPres5, &Mng::doqp_goPres5},
        {Btn_goPres, &Mng::doqp_goPres},   {Btn_goNext, &Mng::doqp_goNext},
        {Btn_goNext5, &Mng::doqp_goNext5}, {Btn_goEnd, &Mng::doqp_goEnd}};
    for (const auto& [button, step] : steps) {
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        // Being captured by value, it also outlives the local table.
        const Step go = step;
        button->OnClick = [this, go](TZQImgGdiBitBtn*) { (Mng_QPStudy.get()->*go)(); };
        // Qt reports the second of two quick clicks as a double click; with the same handler on
        // both, fast clicking keeps stepping.
        button->OnDBClick = button->OnClick;
    }
    for (TZQImgGdiBitBtn* button : {Btn_AddFirstStone, Btn_AddBlackStone, Btn_AddCht})
        button->set_s_AlowDown(true);
    // A click on a colour button opens its menu and chooses nothing yet; the choice is made in
    // MN_PieceClick.
    Btn_AddFirstStone->OnClick = [this](TZQImgGdiBitBtn* b) {
        Btn_AddColourClick(b, ToolFirstColour, PPMenu_AddFirstSt);
    };
    Btn_AddBlackStone->OnClick = [this](TZQImgGdiBitBtn* b) {
        Btn_AddColourClick(b, ToolBlack, PPMenu_AddBkSt);
    };
    Btn_AddCht->OnClick = [this](TZQImgGdiBitBtn*) { Btn_AddChtClick(); };
    Btn_Study->OnClick = [this](TZQImgGdiBitBtn*) { Btn_StudyClick(); };
    Btn_Restore->OnClick = [this](TZQImgGdiBitBtn*) {
        // Ending the study can change the manager's mode, so the controls are worked out again
        // straight after. Clearing the board below follows the same order.
        Mng_QPStudy->do_EndStudy();
        set_ButtonOpe();
    };
    Btn_ClearSGF->OnClick = [this](TZQImgGdiBitBtn*) {
        Mng_QPStudy->clear_Board();
        set_ButtonOpe();
    };
    Btn_ClearMark->OnClick = [this](TZQImgGdiBitBtn*) { Mng_QPStudy->clear_AddMark(); };
    Btn_SaveSGF->OnClick = [this](TZQImgGdiBitBtn*) { Btn_SaveSGFClick(); };
    Btn_ReFresh->OnClick = [this](TZQImgGdiBitBtn*) { Btn_ReFreshClick(); };
    // Connected to toggled, not clicked, so changes made from code run the handlers too.
    // studyDlg_SetChecked and the refused uncheck in ChkBox_AddClick depend on this.
    QObject::connect(ChkBox_Add, &QCheckBox::toggled, this, [this] { ChkBox_AddClick(); });
    QObject::connect(CkBox_StSound, &QCheckBox::toggled, this, [this] { CkBox_StSoundClick(); });
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::crt_InfoColumn() {
    Panel_RtInfoBase = new QWidget(this);
    Panel_RtInfoBase->setObjectName(QStringLiteral("Panel_RtInfoBase"));
    TZQFitColumn::hold(Panel_RtInfoBase, StudyDlgColumnWidth);
    // Fills the label and button members through references. At a column width of 200 the label
    // runs from 4 to 114 and the button from 118 to 196; both are placed by hand, outside the
    // pane's layout.
    const auto header = [this](QWidget* pane, QLabel*& label, const char* labelName,
                               TZQImgGdiBitBtn*& button, const char* buttonName) {
        label = new QLabel(pane);
        label->setObjectName(QLatin1String(labelName));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(4, 8, StudyDlgColumnWidth - 90, 20);
        button = add_Button(pane, buttonName, {StudyDlgColumnWidth - 82, 6, 78, 24});
    };
    // The layout's top margin of 36 keeps the edit clear of the header, which the layout does not
    // know about.
    const auto memo = [](QWidget* pane, const char* name) {
        auto* edit = new QPlainTextEdit(pane);
        edit->setObjectName(QLatin1String(name));
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Base, TZQGoDrawUtil::get_DfColor(StudyDlgMemoColour));
        edit->setPalette(colours);
        auto* column = new QVBoxLayout(pane);
        column->setContentsMargins(0, StudyDlgHeaderHeight, 0, 0);
        column->addWidget(edit);
        return edit;
    };
    auto* info = new QWidget(Panel_RtInfoBase);
    info->setObjectName(QStringLiteral("Panel_RbQpInfaBase"));
    header(info, Label_InfoCap, "Label_InfoCap", Btn_ClrInfo, "Btn_ClrInfo");
    Memo_QPInfo = memo(info, "Memo_QPInfo");
    Memo_QPInfo->setReadOnly(true);
    auto* note = new QWidget(Panel_RtInfoBase);
    note->setObjectName(QStringLiteral("Panel_RbScmDgmBase"));
    // The note pane keeps this height, so a taller window gives its extra room to the record
    // information above it.
    note->setFixedHeight(StudyDlgNoteHeight);
    header(note, Label_ScmDgm, "Label_ScmDgm", Btn_SdScmDgm, "Btn_SdScmDgm");
    Memo_ScmDgm = memo(note, "Memo_ScmDgm");
    auto* column = new QVBoxLayout(Panel_RtInfoBase);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(info, 1);
    column->addWidget(note);
    Btn_ClrInfo->OnClick = [this](TZQImgGdiBitBtn*) { Memo_QPInfo->clear(); };
    Btn_SdScmDgm->OnClick = [this](TZQImgGdiBitBtn*) { Btn_SdScmDgmClick(); };
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::crt_PieceMenus() {
    using Menus = TZQChessPieceMenus<Kind>;
    // Both menus share this callback. MN_PieceClick tells them apart by the colour passed in.
    const auto pick = [this](int type, int colour, int picture) {
        MN_PieceClick(type, colour, picture);
    };
    // The first pass builds the menu of the first colour, the second that of black. The dictionary
    // and the resources are dereferenced here and in ini_CtrlsShow, so both must be set before the
    // window is made.
    for (bool first : {true, false})
        (first ? PPMenu_AddFirstSt : PPMenu_AddBkSt) =
            Menus::crt_Menu(this, *m_main.LANG_DIC, *m_main.RES_MIX, first, pick,
                            first ? &MN_FirstItems : &MN_BkItems);
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::ini_CtrlsShow() {
    using Traits = StudyDlgKind<Kind>;
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    const TZQGoResourceMIX& res = *m_main.RES_MIX;
    // The fonts of the main form may be null, unlike the dictionary and the resources. The
    // window's own font stands in for the normal one, and the larger ones are skipped.
    const QFont norm = m_main.SFT_NORM ? *m_main.SFT_NORM : font();
    setWindowTitle(d.CAP_STUDYGO);
    if (m_main.SFT_BIG)
        Panel_RtInfoBase->setFont(*m_main.SFT_BIG);
    for (QLabel* label : {Label_InfoCap, Label_ScmDgm}) {
        QPalette blue = label->palette();
        blue.setColor(QPalette::WindowText, TZQGoDrawUtil::get_DfColor(StudyDlgCaptionBlue));
        label->setPalette(blue);
    }
    Label_InfoCap->setText(d.CAP_SGFINFO);
    Label_ScmDgm->setText(d.CAP_SCMDGMNOTE);
    for (auto [button, caption] : {std::pair{Btn_ClrInfo, &d.CAP_CLRMEMOINFO},
                                   std::pair{Btn_SdScmDgm, &d.CAP_SDSCMDGM}}) {
        TZQGoDrawUtil::set_GdiBtnSkin_Dark(button, norm, false, res);
        button->set_Caption(*caption);
    }
    for (auto [button, caption] : {std::pair{Btn_Study, &d.CAP_STUDYPAUSE},
                                   std::pair{Btn_Restore, &d.CAP_STUDYRESTORE},
                                   std::pair{Btn_SaveSGF, &d.CAP_SGFSAVE}}) {
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, norm, false, res);
        button->set_Caption(*caption);
    }
    for (auto [button, caption] : {std::pair{Btn_ReFresh, &d.CAP_REFRESH},
                                   std::pair{Btn_ClearSGF, &d.CAP_CLEARBOARD},
                                   std::pair{Btn_ClearMark, &d.CAP_CLEARMARK}}) {
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(button, norm, false, res);
        button->set_Caption(*caption);
    }
    // Repeats the skin with the larger font, so it has to come after the loop that gave this
    // button the normal one.
    if (m_main.SFT_XBIG)
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(Btn_ReFresh, *m_main.SFT_XBIG, false, res);
    CkBox_StSound->setText(d.CAP_STSOUND);
    if (m_main.SFT_NORM)
        CkBox_StSound->setFont(*m_main.SFT_NORM);
    ChkBox_Add->setText(d.CAP_ADDSTMK);
    // Bold is set before the size hint is taken further down; measured earlier, the width would be
    // that of the lighter text.
    QFont bold = ChkBox_Add->font();
    bold.setBold(true);
    ChkBox_Add->setFont(bold);
    // Picture buttons: the corner pair, the directions, the add tools.
    const std::pair<TZQImgGdiBitBtn*, const QString*> hints[] = {
        {Btn_ShowCod, &d.HINT_BOARDCOD},      {Btn_TrsBoard, &d.HINT_TRSBOARD},
        {Btn_goStart, &d.HINT_GOSTART},       {Btn_goPres5, &d.HINT_GOPRES5},
        {Btn_goPres, &d.HINT_GOPRES},         {Btn_goNext, &d.HINT_GONEXT},
        {Btn_goNext5, &d.HINT_GONEXT5},       {Btn_goEnd, &d.HINT_GOEND},
        {Btn_AddFirstStone, &(d.*Traits::FirstHint)}, {Btn_AddBlackStone, &d.HINT_ADDBKSTONE},
        {Btn_AddCht, &d.HINT_ADDCHT}};
    for (const auto& [button, hint] : hints)
        button->set_Hint(*hint);
    // The position in all_Steps serves as the icon index, so its order must match that of the
    // pictures in DirectBtnList and DirectBtnAList.
    const QList<TZQImgGdiBitBtn*> directions = all_Steps();
    for (int k = 0; k < directions.size(); ++k) {
        TZQImgGdiBitBtn* button = directions.at(k);
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, norm, true, res);
        TZQGoDrawUtil::set_BtnIcon(button, res.DirectBtnList, res.DirectBtnAList, k);
        // Set after the skin, so that these pictures are the last ones given to the button.
        button->set_S_BKHotPic(QPixmap::fromImage(res.BTNBKLGTA_HOT));
        button->set_S_BKPressPic(QPixmap::fromImage(res.BTNBKLGTA_PRS));
    }
    // An index of -1 means no icon from the tool list. Btn_TrsBoard has it because
    // set_TurnBoardLook gives it its look afterwards.
    const std::pair<TZQImgGdiBitBtn*, int> tools[] = {{Btn_ShowCod, StudyDlgCodPicture},
                                                      {Btn_TrsBoard, -1},
                                                      {Btn_AddFirstStone, Traits::FirstPicture},
                                                      {Btn_AddBlackStone, Traits::BlackPicture},
                                                      {Btn_AddCht, StudyDlgLetterPicture}};
    for (const auto& [button, picture] : tools) {
        TZQGoDrawUtil::set_GdiBtnSkin_LightB(button, norm, true, res);
        if (picture >= 0)
            TZQGoDrawUtil::set_BtnIcon(button, res.NormToolsBtnList, res.NormToolsBtnAList,
                                       picture);
    }
    TZQGoDrawUtil::set_TurnBoardLook(Btn_TrsBoard, norm, res);
    // Checked at creation: the manager's move sounds are on.
    CkBox_StSound->setChecked(true);
    // The tools take their captions' widths and wrap in the bar, which grows to hold them.
    ChkBox_Add->resize(ChkBox_Add->sizeHint().width(), ChkBox_Add->height());
    // The right limit for both rows: 515 while the panel has its starting width of 517.
    const int right = Panel_ToolBase->width() - 2;
    // Both rows start right of the refresh button, as wide as its caption made it.
    Btn_goStart->move(Btn_ReFresh->geometry().right() + 4, Btn_goStart->y());
    // The returned value serves as the lower edge of the placed controls, and the second row
    // starts 2 below it. If the first row wraps, the second moves down with it.
    const int steps = TZQCaptionRow::place({Btn_goStart, Btn_goPres5, Btn_goPres, Btn_goNext,
                                            Btn_goNext5, Btn_goEnd, CkBox_StSound, Image_AddSt,
                                            Btn_AddFirstStone, Btn_AddBlackStone, Btn_AddCht,
                                            ChkBox_Add},
                                           2, right);
    Btn_Study->move(Btn_goStart->x(), steps + 2);
    const int bottom = TZQCaptionRow::place(
        {Btn_Study, Btn_Restore, Btn_SaveSGF, Btn_ClearSGF, Btn_ClearMark}, 2, right);
    // Both heights grow but do not fall below their starting values. A bottom of 70 makes the
    // panel 72 high and the bar 80; a bottom of 46 leaves them at 50 and 58.
    Panel_ToolBase->resize(Panel_ToolBase->width(), std::max(Panel_ToolBase->height(), bottom + 2));
    Image_MnTlsBk->resize(Panel_ToolBase->size());
    Panel_BotBase->setFixedHeight(std::max(StudyDlgToolBarHeight, Panel_ToolBase->height() + 8));
    // Called directly because the event filter is not installed yet, and because a bar of
    // unchanged height would send no resize although the panel inside has changed.
    Panel_BotBaseResize();
    // The panes' captions and their buttons side by side, the column as wide as they need.
    const std::pair<QLabel*, TZQImgGdiBitBtn*> headers[] = {{Label_InfoCap, Btn_ClrInfo},
                                                           {Label_ScmDgm, Btn_SdScmDgm}};
    // The 12 is made of three gaps of 4: left of the label, between the two, and right of the
    // button. A label of 150 and a button of 90 need 252; the button then goes to 158 and the
    // label gets 158 - 8 = 150.
    int column = StudyDlgColumnWidth;
    for (const auto& [label, button] : headers)
        column = std::max(column, label->sizeHint().width() + button->width() + 12);
    // The column was held at its starting width in crt_InfoColumn and is held again at the
    // measured one, before the buttons are moved to its right edge.
    TZQFitColumn::hold(Panel_RtInfoBase, column);
    for (const auto& [label, button] : headers) {
        button->move(column - button->width() - 4, button->y());
        label->resize(button->x() - 8, label->height());
    }
}

// Showing content

template <TZQChessKind Kind> TZQChessRecordTexts TDlgChessQPStudy<Kind>::record_Texts() const {
    // The lambda captures the dictionary pointer, not the window, so the callbacks stay usable for
    // as long as the dictionary lives.
    const TZQGOLangDic* dic = m_main.LANG_DIC;
    return {[dic](const QString& key) { return dic->get_TextByKey(key); },
            [](int level) { return TZQChessBeanTraits<Kind>::level_Text(level); }};
}

template <TZQChessKind Kind> bool TDlgChessQPStudy<Kind>::ini_QUInfo(const QString& qpstr) {
    // When the manager refuses the record, neither the information pane nor the controls are
    // touched, and the caller learns of it from the result.
    if (!Mng_QPStudy->Load_QPString(qpstr))
        return false;
    // The lines are added below what the pane already shows; earlier records stay readable until
    // Btn_ClrInfo is clicked.
    add_GameInfo(Mng_QPStudy->Manul_Chs.get_QPInfoShowStrList(record_Texts()));
    // Goes to the end of the record before the controls are set, so the window opens on the last
    // position.
    Mng_QPStudy->doqp_goEnd();
    set_ButtonOpe();
    return true;
}

template <TZQChessKind Kind>
bool TDlgChessQPStudy<Kind>::ini_QUInfo(const ZQMornaSmcDgm_Info& smcinfo) {
    // The record goes first. If it fails to load, the note already in the memo is kept.
    if (!ini_QUInfo(smcinfo.sdgm_qpinfo))
        return false;
    Memo_ScmDgm->clear();
    TZQGoUtils::put_StringsToMemo(smcinfo.sdgm_note, Memo_ScmDgm);
    return true;
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::add_GameInfo(const QStringList& infolist) {
    // Returns before the separator is written, so an empty list leaves no stray line.
    if (infolist.isEmpty())
        return;
    Memo_QPInfo->appendPlainText(StudyDlgSeparator);
    for (const QString& line : infolist)
        Memo_QPInfo->appendPlainText(line);
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::add_GameInfo(const QString& info) {
    Memo_QPInfo->appendPlainText(StudyDlgSeparator);
    Memo_QPInfo->appendPlainText(info);
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::load_LocalQPFile() {
    const QString path =
        TZQChessRecordFiles<Kind>::ask_OpenPath(m_main, this, m_main.LANG_DIC->CAP_STUDYGO);
    // An empty path means there is nothing to open, and the current record stays.
    if (path.isEmpty())
        return;
    Mng_QPStudy->Load_QPFile(path);
    // Runs whatever the load gave, because the controls must follow the mode the manager is in
    // afterwards.
    set_ButtonOpe();
}

// Binding and permissions

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::set_RoomNum(int rmid) {
    // Shows the send button for a room number above 0 and hides it for 0 or less. The refresh
    // button follows at the next set_ButtonOpe.
    Room_Num = rmid;
    Btn_SdScmDgm->setVisible(rmid > 0);
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::set_CanRefresh(bool cnfh) {
    // Just stores the permission; set_ButtonOpe reads it when it next runs.
    can_refreshbtn = cnfh;
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::set_CanSdDgm(bool cansd) {
    // Visibility depends on the right and the room, being enabled on the right and the mode. The
    // flag is stored first because set_ButtonOpe and Btn_SdScmDgmClick read it later.
    is_CanDgmMsg = cansd;
    if (!cansd)
        Btn_SdScmDgm->hide();
    else if (Room_Num > 0)
        Btn_SdScmDgm->show();
    // A right given back during a study shows at once.
    Btn_SdScmDgm->setEnabled(cansd && Mng_QPStudy->Mng_Mode == Mng::ModeStudy);
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::reset_GoImg(TZQGoResourceMIX*) {
    // The argument is not used. The board is laid out again with the resources the manager already
    // has.
    Mng_QPStudy->to_ResizeBdSize();
}

// Control state

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::set_ButtonOpe() {
    // Works in two passes: the mode-dependent controls go off, then those the mode allows come on.
    // No state is left over from the previous mode, and a mode without a case leaves them off.
    const Mng& mng = *Mng_QPStudy;
    Btn_ReFresh->setVisible(Room_Num > 0 && can_refreshbtn);
    QList<QWidget*> off{Btn_Study,         Btn_Restore,       Btn_SaveSGF, Btn_ClearSGF,
                        Btn_ClearMark,     Btn_AddFirstStone, Btn_AddBlackStone,
                        Btn_AddCht,        ChkBox_Add,        Btn_SdScmDgm};
    for (TZQImgGdiBitBtn* direction : all_Steps())
        off << direction;
    for (QWidget* control : std::as_const(off))
        control->setEnabled(false);
    // Hidden for a start. It returns below in setup with the box checked, or through
    // ChkBox_AddClick in a study.
    Image_AddSt->hide();
    QList<QWidget*> on;
    const QList<QWidget*> back = back_Steps<QWidget>();
    switch (mng.Mng_Mode) {
    case Mng::ModeRecord:
        // A record can be walked in both directions, but nothing can be added to it until a study
        // begins.
        for (TZQImgGdiBitBtn* direction : all_Steps())
            on << direction;
        on << Btn_Study << Btn_SaveSGF << Btn_ClearSGF;
        break;
    case Mng::ModeStudy:
        // In a study, of the directions only the back steps work. Btn_AddCht is missing here
        // because ChkBox_AddClick turns it on along with the box.
        on << back << Btn_Restore << Btn_SaveSGF << Btn_ClearSGF << Btn_ClearMark << ChkBox_Add;
        if (is_CanDgmMsg)
            on << Btn_SdScmDgm;
        break;
    case Mng::ModeSetup:
        // While a position is set up, saving and restoring stay off. Btn_Study is the way on, and
        // it checks the position first.
        on << back << Btn_Study << Btn_ClearSGF << Btn_ClearMark << ChkBox_Add;
        if (ChkBox_Add->isChecked()) {
            Image_AddSt->show();
            on << Btn_AddFirstStone << Btn_AddBlackStone;
        }
        break;
    default:
        break;
    }
    for (QWidget* control : std::as_const(on))
        control->setEnabled(true);
    // The rest brings the add box into line with the manager's add_mode. It has to follow the two
    // passes, since the handler enables Btn_AddCht and the first pass would switch it off again.
    if (mng.Mng_Mode != Mng::ModeStudy)
        return;
    const auto handler = [this] { ChkBox_AddClick(); };
    // The handler is needed even if the box is already clear, because it also disables the letter
    // tool and hides the picture.
    if (mng.add_mode == Mng::AddNothing) {
        studyDlg_SetChecked(ChkBox_Add, false, handler);
        Btn_AddCht->set_Down(false);
        show_NoAddPicture();
    } else if (mng.add_mode == Mng::AddMark) {
        // The tool and its picture are set before the box is checked. The handler then finds a
        // mode other than AddNothing and leaves the picture alone.
        admod = ToolLetter;
        show_AddPicture(m_main.RES_MIX->NormToolsBtnList.value(StudyDlgLetterPicture));
        studyDlg_SetChecked(ChkBox_Add, true, handler);
        Btn_AddCht->set_Down(true);
    }
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::show_AddPicture(const QImage& picture) {
    Image_AddSt->setPixmap(QPixmap::fromImage(picture));
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::show_NoAddPicture() {
    // The picture shown while adding is on but no tool has been chosen.
    show_AddPicture(m_main.RES_MIX->WHOLE_TRSPNG);
}

// Buttons

template <TZQChessKind Kind> bool TDlgChessQPStudy<Kind>::is_SetupRefused() {
    // Looks the board's verdict up in the game's table and shows the matching message, so a call
    // can open a message box. A verdict outside the table counts as accepted: for the
    // international game -2 gives true and -1 gives false.
    const int verdict = Mng_QPStudy->the_board->is_ValidAddStones();
    for (const StudyDlgPositionNotice& notice : StudyDlgKind<Kind>::PositionNotices)
        if (notice.verdict == verdict) {
            platform::MessageBox::show(m_main.LANG_DIC->*notice.text);
            return true;
        }
    return false;
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::Btn_StudyClick() {
    // The position is checked only on the way out of setup. A study begun from a record skips the
    // check, and a refusal leaves the mode as it was.
    if (Mng_QPStudy->Mng_Mode == Mng::ModeSetup && is_SetupRefused())
        return;
    Mng_QPStudy->do_BeginStudy();
    set_ButtonOpe();
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::Btn_SaveSGFClick() {
    TZQChessRecordFiles<Kind>::save_ByDialog(m_main, this, Mng_QPStudy->Manul_Chs,
                                             m_main.LANG_DIC->CAP_STUDYGO);
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::Btn_ReFreshClick() {
    // Without a room there is nothing to ask for. A missing bean or an empty answer likewise
    // leaves the present record on the board.
    if (Room_Num <= 0)
        return;
    auto* bean = StudyDlgKind<Kind>::bean(m_main);
    const QString record = bean ? bean->get_CChsGmRmLastQPInfo(Room_Num) : QString();
    if (!record.isEmpty())
        ini_QUInfo(record);
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::Btn_SdScmDgmClick() {
    // The room and the right are tested again at the click, so the rule does not rest on the
    // button being hidden or disabled in time.
    if (Room_Num <= 0 || !is_CanDgmMsg)
        return;
    bool hasText = false;
    ZQMornaSmcDgm_Info diagram = Mng_QPStudy->get_NowScmDgm();
    // The note comes from the memo as it reads now, replacing whatever the diagram carried.
    // hasText is not consulted, so a diagram goes out with an empty note too.
    diagram.sdgm_note = TZQGoUtils::get_MemoLinesString(Memo_ScmDgm, hasText);
    m_main.dts_SdSmcDgm(Room_Num, diagram);
}

// Add tools

template <TZQChessKind Kind>
void TDlgChessQPStudy<Kind>::Btn_AddColourClick(TZQImgGdiBitBtn* button, int tool, QMenu* menu) {
    // Puts the down state back to the tool really in use. If the user closes the menu without a
    // choice, the button still shows the truth.
    button->set_Down(admod == tool);
    // popup returns at once, so nothing here can rely on a choice having been made. The menu is
    // asked for one pixel above the button's top left corner.
    menu->popup(button->mapToGlobal(QPoint(0, -1)));
}

template <TZQChessKind Kind>
void TDlgChessQPStudy<Kind>::MN_PieceClick(int type, int colour, int picture) {
    // The menus pass a colour, and whatever is not the first colour is treated as black. The
    // button states, admod and the manager's add_mode are set together so that window and manager
    // agree on the tool.
    const bool first = colour == Mng::Game::FirstColour;
    Btn_AddFirstStone->set_Down(first);
    Btn_AddBlackStone->set_Down(!first);
    Btn_AddCht->set_Down(false);
    admod = first ? ToolFirstColour : ToolBlack;
    Mng_QPStudy->add_mode = Mng::AddPiece;
    // The point -1, -1 lies off the board: the piece is chosen but has no place yet.
    Mng_QPStudy->set_AddToBoardStone(Stone{type, TPoint(-1, -1), colour});
    show_AddPicture(TZQChessPieceMenus<Kind>::get_Picture(*m_main.RES_MIX, picture));
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::Btn_AddChtClick() {
    Btn_AddCht->set_Down(true);
    show_AddPicture(m_main.RES_MIX->NormToolsBtnList.value(StudyDlgLetterPicture));
    Mng_QPStudy->add_mode = Mng::AddMark;
    admod = ToolLetter;
    // The colour buttons are enabled only in setup with the box checked, so in a study their state
    // is left alone.
    if (Btn_AddFirstStone->isEnabled()) {
        Btn_AddFirstStone->set_Down(false);
        Btn_AddBlackStone->set_Down(false);
    }
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::ChkBox_AddClick() {
    Mng& mng = *Mng_QPStudy;
    const bool checked = ChkBox_Add->isChecked();
    // In setup the box opens the piece tools, and clearing it is an attempt to finish adding,
    // which the position check can refuse. In a study it governs the letter tool alone, and no
    // check is made.
    if (mng.Mng_Mode == Mng::ModeSetup) {
        if (checked) {
            Image_AddSt->show();
            Btn_AddFirstStone->setEnabled(true);
            Btn_AddBlackStone->setEnabled(true);
            if (mng.add_mode == Mng::AddNothing)
                show_NoAddPicture();
        } else if (is_SetupRefused()) {
            // The tools stay until the position has what the game needs.
            ChkBox_Add->setChecked(true);
            // Checking the box again has already run this method a second time through toggled,
            // which took the branch above and enabled the colour buttons.
            Image_AddSt->show();
        } else {
            // The position is accepted: the tools go off and add_mode is reset, so that the
            // manager stops adding together with the controls.
            for (QWidget* tool : {Btn_AddFirstStone, Btn_AddBlackStone, Btn_AddCht})
                tool->setEnabled(false);
            Image_AddSt->hide();
            mng.add_mode = Mng::AddNothing;
        }
    } else if (mng.Mng_Mode == Mng::ModeStudy) {
        // The box decides whether letters can be added. Clearing it also drops add_mode, so a
        // letter has to be chosen anew after the box is checked again.
        Btn_AddCht->setEnabled(checked);
        Image_AddSt->setVisible(checked);
        if (!checked)
            mng.add_mode = Mng::AddNothing;
        else if (mng.add_mode == Mng::AddNothing)
            show_NoAddPicture();
    }
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::CkBox_StSoundClick() {
    // The two managers name their sound switch differently; the traits hide that.
    StudyDlgKind<Kind>::set_Sound(*Mng_QPStudy, CkBox_StSound->isChecked());
}

// Layout and closing

template <TZQChessKind Kind>
bool TDlgChessQPStudy<Kind>::eventFilter(QObject* watched, QEvent* event) {
    // The filter only listens. The event goes on to the base class, so the panels still handle
    // their own resize.
    if (event->type() == QEvent::Resize) {
        if (watched == Panel_TopBase)
            Panel_TopBaseResize();
        else if (watched == Panel_BotBase)
            Panel_BotBaseResize();
    }
    return QWidget::eventFilter(watched, event);
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::Panel_TopBaseResize() {
    // Places the pair from the lower right corner. On a panel of 600 by 500 with buttons of 18 by
    // 18, Btn_ShowCod goes to 581, 473 and Btn_TrsBoard above it to 581, 443.
    const QSize size = Panel_TopBase->size();
    Btn_ShowCod->move(size.width() - Btn_ShowCod->width() - 1,
                      size.height() - Btn_ShowCod->height() - 9);
    Btn_TrsBoard->move(Btn_ShowCod->x(), Btn_ShowCod->y() - Btn_TrsBoard->width() - 12);
    // The manager's layers share this panel and could cover the buttons, so they are brought to
    // the front again.
    Btn_ShowCod->raise();
    Btn_TrsBoard->raise();
    // The board is laid out once after a resize, when the events of the resize are through.
    Is_PanelResize = true;
    // Several resizes queue several calls; the first clears the flag and the rest return. With
    // this as context, Qt drops the pending calls when the window is destroyed.
    QTimer::singleShot(0, this, [this] {
        if (!Is_PanelResize || !Mng_QPStudy)
            return;
        Is_PanelResize = false;
        Mng_QPStudy->to_ResizeBdSize();
    });
}

template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::Panel_BotBaseResize() {
    // Centres the tools in the bar. In a bar narrower than the panel the offset turns negative and
    // both ends are cut alike: 400 against 517 gives -58.
    Panel_ToolBase->move((Panel_BotBase->width() - Panel_ToolBase->width()) / 2,
                         (Panel_BotBase->height() - Panel_ToolBase->height()) / 2);
    Image_ToolBag->setGeometry(Panel_BotBase->rect());
    // Without a tile the labels keep what they show; the placing above has been done by then.
    const QPixmap tile = studyDlg_Picture(m_main.RES_MIX->bak_bmpList, StudyDlgToolBackground);
    if (tile.isNull())
        return;
    // Both labels get the same tile, the one behind the bar and the one behind the tools.
    TZQGoDrawUtil::draw_BakImg(Image_ToolBag, tile);
    TZQGoDrawUtil::draw_BakImg(Image_MnTlsBk, tile);
}

// The cast gives null for a window without a parent or with one of another type, and the window
// then simply closes. Otherwise the list is enabled again before it is shown.
template <TZQChessKind Kind> void TDlgChessQPStudy<Kind>::closeEvent(QCloseEvent* event) {
    // Opened from a user's record list: the list comes back.
    if (auto* list = dynamic_cast<TZQChessUsQPDialogReceiver<Kind>*>(parentWidget()))
        call_Shielded([&] {
            list->set_ListEnable(true);
            parentWidget()->show();
        });
    QWidget::closeEvent(event);
}

// The method bodies are in this source file, so other sources can link only against the kinds
// instantiated here. A further kind needs its own StudyDlgKind and a line of its own.
template class TDlgChessQPStudy<TZQChessKind::Chinese>;
template class TDlgChessQPStudy<TZQChessKind::International>;
