/*
 * Builds a dialog in which the user picks a kind of room with its password, description or relayed
 * game, and turns the choice into a request. The constructor creates and connects the controls,
 * fills in captions and icons, then offers the ordinary user's kinds; set_UserIsMng switches to
 * another set. set_ChsType picks the game and reloads the relayed rooms through OnGetRelayedRooms,
 * so that callback must be set before it. The radio handlers show the controls that fit the chosen
 * kind. OK checks the input before closing, and get_NewRoomRequest reads the answer straight from
 * the controls.
 */
#include "client/CDialogCrtNewRoom.h"

#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Index into the resource's background list; paint_Background draws nothing when the list is too
// short to hold it.
constexpr int BackgroundBitmap = 11;

QString room_Flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// A strip of two glyphs side by side: the normal one, then the disabled one.
QIcon twoGlyphs(const QImage& strip) {
    QIcon icon;
    if (strip.isNull())
        return icon;
    // Integer division: a strip 33 pixels wide gives two glyphs of 16, and the last column is
    // dropped.
    const int half = strip.width() / 2;
    icon.addPixmap(QPixmap::fromImage(strip.copy(0, 0, half, strip.height())), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(strip.copy(half, 0, half, strip.height())), QIcon::Disabled);
    return icon;
}

} // namespace

// Looks up the request id by kind, then by game: 1 takes cchs, 2 takes ichs and any other value
// takes go. LessonRoom with type 2 gives 30041; a kind without a row gives 0.
qint32 TZQNewRoomRequest::get_TrsId(Kind kind, int chessType) {
    struct Ids {
        Kind kind;
        qint32 go, cchs, ichs;
    };
    static constexpr Ids table[] = {
        {GameRoom, 1411, 20040, 30040},
        {LessonRoom, 1501, 20041, 30041},
        {RelayedGameRoom, 2001, 20111, 30111},
        {BroadcastRoom, 2020, 20130, 30130},
    };
    for (const Ids& ids : table)
        if (ids.kind == kind)
            return chessType == 1 ? ids.cchs : chessType == 2 ? ids.ichs : ids.go;
    return 0;
}

TDialogCrtNewRoom::TDialogCrtNewRoom(const TZQGOLangDic& lang, const TZQGoResourceMIX* res,
                                     const QFont* bigFont, QWidget* parent)
    : QDialog(parent), m_lang(lang), m_res(res) {
    // The controls must exist before anything below touches them, and the fonts must be set before
    // ini_DlgCtrls, which sizes the button icons from the button font.
    build_Controls();
    if (bigFont) {
        setFont(*bigFont);
        Panel_Base->setFont(*bigFont);
        Btn_Ok->setFont(*bigFont);
        Btn_Cancel->setFont(*bigFont);
    }
    ini_DlgCtrls();
    set_UserIsNorm();
}

TDialogCrtNewRoom::~TDialogCrtNewRoom() = default;

void TDialogCrtNewRoom::build_Controls() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    Image_DlgBase = new QLabel(this);
    Image_DlgBase->setScaledContents(false);
    grid->addWidget(Image_DlgBase, 0, 0);
    Panel_Base = new QWidget(this);
    // Shares cell 0, 0 with the picture, so the panel lies over it; being created later, it is
    // stacked on top.
    grid->addWidget(Panel_Base, 0, 0);

    auto* panel = new QVBoxLayout(Panel_Base);
    auto* top = new QHBoxLayout;
    Img_ChsType = new QLabel(Panel_Base);
    top->addWidget(Img_ChsType, 0, Qt::AlignTop);

    // The radio buttons share this box as parent, which makes them exclusive: checking one
    // unchecks the one checked before.
    GpBox_RmType = new QGroupBox(Panel_Base);
    auto* kinds = new QVBoxLayout(GpBox_RmType);
    RdBtn_RmGm = new QRadioButton(GpBox_RmType);
    RdBtn_RmCls = new QRadioButton(GpBox_RmType);
    RdBtn_RmBdBoc = new QRadioButton(GpBox_RmType);
    RdBtn_VirGmRm = new QRadioButton(GpBox_RmType);
    for (QRadioButton* kind : {RdBtn_RmGm, RdBtn_RmCls, RdBtn_RmBdBoc, RdBtn_VirGmRm})
        kinds->addWidget(kind);
    top->addWidget(GpBox_RmType, 1);
    panel->addLayout(top);

    GpBox_RmPwd = new QGroupBox(Panel_Base);
    auto* pwd = new QHBoxLayout(GpBox_RmPwd);
    CkBox_Pwd = new QCheckBox(GpBox_RmPwd);
    Label_Pwd = new QLabel(GpBox_RmPwd);
    Edit_Pwd = new QLineEdit(GpBox_RmPwd);
    Edit_Pwd->setMaxLength(MaxPasswordDigits);
    // The pattern also accepts an empty text, so a ticked password box with nothing typed has to
    // be caught in to_CrtRmOK.
    Edit_Pwd->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(MaxPasswordDigits)), Edit_Pwd));
    CkBox_IsSound = new QCheckBox(GpBox_RmPwd);
    pwd->addWidget(CkBox_Pwd);
    pwd->addWidget(Label_Pwd);
    pwd->addWidget(Edit_Pwd);
    pwd->addWidget(CkBox_IsSound);
    panel->addWidget(GpBox_RmPwd);

    GpBox_RmMsg = new QGroupBox(Panel_Base);
    auto* msg = new QVBoxLayout(GpBox_RmMsg);
    Memo_RmMsg = new QPlainTextEdit(GpBox_RmMsg);
    msg->addWidget(Memo_RmMsg);
    panel->addWidget(GpBox_RmMsg);

    GpBox_RmVR = new QGroupBox(Panel_Base);
    auto* relayed = new QVBoxLayout(GpBox_RmVR);
    CmBox_AllVRRm = new QComboBox(GpBox_RmVR);
    relayed->addWidget(CmBox_AllVRRm);
    panel->addWidget(GpBox_RmVR);

    auto* buttons = new QHBoxLayout;
    Btn_Ok = new QPushButton(Panel_Base);
    Btn_Cancel = new QPushButton(Panel_Base);
    // Only the buttons confirm: Enter in an edit must not press OK.
    for (QPushButton* button : {Btn_Ok, Btn_Cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    buttons->addStretch();
    buttons->addWidget(Btn_Ok);
    buttons->addWidget(Btn_Cancel);
    panel->addLayout(buttons);

    // toggled fires for the button going off as well as for the one going on, which is why each
    // kind handler returns at once unless its own button is checked.
    connect(RdBtn_RmGm, &QRadioButton::toggled, this, [this] { RdBtn_RmGmClick(); });
    connect(RdBtn_RmCls, &QRadioButton::toggled, this, [this] { RdBtn_RmClsClick(); });
    connect(RdBtn_RmBdBoc, &QRadioButton::toggled, this, [this] { RdBtn_RmBdBocClick(); });
    connect(RdBtn_VirGmRm, &QRadioButton::toggled, this, [this] { RdBtn_VirGmRmClick(); });
    connect(CkBox_Pwd, &QCheckBox::toggled, this, [this] { CkBox_PwdClick(); });
    connect(Memo_RmMsg, &QPlainTextEdit::textChanged, this, [this] { limit_Description(); });
    connect(Btn_Ok, &QPushButton::clicked, this, [this] { Btn_OkClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Btn_CancelClick(); });
}

void TDialogCrtNewRoom::ini_DlgCtrls() {
    setWindowTitle(m_lang.CAP_CREATEROOM);
    GpBox_RmType->setTitle(m_lang.CAP_RMSELTYPE);
    RdBtn_RmGm->setText(m_lang.CAP_RMNORMGM);
    RdBtn_RmCls->setText(m_lang.CAP_RMSTUDY);
    RdBtn_RmBdBoc->setText(m_lang.VRGM_GMBOCRM);
    RdBtn_VirGmRm->setText(m_lang.CAP_RMBOCGM);
    CkBox_Pwd->setText(m_lang.CAP_RMNOTPMT);
    Label_Pwd->setText(m_lang.CAP_PWD + QStringLiteral(" : "));
    CkBox_IsSound->setText(m_lang.CAP_STDYSOUND);
    GpBox_RmMsg->setTitle(m_lang.CAP_RMMSG);
    GpBox_RmVR->setTitle(m_lang.VRGM_GMBOCSELCAP);
    Btn_Ok->setText(m_lang.CAP_OK);
    Btn_Cancel->setText(m_lang.CAP_CANCEL);
    for (QLabel* label : {Label_Pwd, Img_ChsType})
        label->setTextFormat(Qt::PlainText);
    // Without resources the buttons keep their captions and simply have no icons.
    if (m_res) {
        Btn_Ok->setIcon(twoGlyphs(m_res->bmp_OK));
        Btn_Cancel->setIcon(twoGlyphs(m_res->bmp_NO));
        // As tall as the caption's line, so that the picture reads beside it.
        for (QPushButton* button : {Btn_Ok, Btn_Cancel}) {
            const int side = QFontMetrics(button->font()).height();
            button->setIconSize(QSize(side, side));
        }
    }

    // setChecked emits toggled only when the state changes, so the handler is also called directly
    // to bring the controls in line in either case.
    RdBtn_RmGm->setChecked(true);
    RdBtn_RmGmClick();
    Edit_Pwd->setEnabled(false);
    Label_Pwd->setEnabled(false);
    GpBox_RmVR->setVisible(false);
    CmBox_AllVRRm->clear();
    paint_Background();
}

void TDialogCrtNewRoom::paint_Background() {
    if (m_res && m_res->bak_bmpList.size() > BackgroundBitmap)
        TZQGoDrawUtil::draw_BakImg(Image_DlgBase,
                                   QPixmap::fromImage(m_res->bak_bmpList.at(BackgroundBitmap)));
}

void TDialogCrtNewRoom::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The background is drawn anew for each size, as the label does not scale its contents.
    paint_Background();
}

// Offers game, lesson and broadcast rooms and hides the relayed game kind. It resets the choice to
// a game room without a password.
void TDialogCrtNewRoom::set_UserIsNorm() {
    RdBtn_RmGm->setVisible(true);
    RdBtn_RmCls->setVisible(true);
    RdBtn_RmBdBoc->setVisible(true);
    RdBtn_VirGmRm->setVisible(false);
    RdBtn_RmGm->setChecked(true);
    RdBtn_RmGmClick();
    CkBox_Pwd->setChecked(false);
    // Set by hand because an already unticked box emits no toggled signal, and CkBox_PwdClick
    // would then not run.
    Edit_Pwd->setEnabled(false);
    Label_Pwd->setEnabled(false);
    Memo_RmMsg->setEnabled(true);
}

// Offers just the broadcast and relayed game kinds, starting on the latter. Checking it also
// unchecks the hidden game room button, so no hidden kind stays chosen.
void TDialogCrtNewRoom::set_UserIsMng() {
    RdBtn_RmGm->setVisible(false);
    RdBtn_RmCls->setVisible(false);
    RdBtn_RmBdBoc->setVisible(true);
    RdBtn_VirGmRm->setVisible(true);
    RdBtn_VirGmRm->setChecked(true);
    RdBtn_VirGmRmClick();
    CkBox_Pwd->setChecked(false);
    Edit_Pwd->setEnabled(false);
    Label_Pwd->setEnabled(false);
    Memo_RmMsg->setEnabled(true);
}

void TDialogCrtNewRoom::set_ChsType(int chstp) {
    // Any value other than 1 or 2 falls back to 0, which selects the Invate_Go picture here and
    // the go column in get_TrsId.
    m_chessType = chstp == 1 || chstp == 2 ? chstp : 0;
    if (m_res) {
        const QImage& picture = m_chessType == 1   ? m_res->Invate_CChs
                                : m_chessType == 2 ? m_res->Invate_IChs
                                                   : m_res->Invate_Go;
        Img_ChsType->setPixmap(QPixmap::fromImage(picture));
    }
    load_VRRoomList(m_chessType);
}

// Fills VRRm_List and the combo box in step, so that a combo index is also the index of the room's
// number. Without a callback both stay empty, and OK then refuses a broadcast room.
void TDialogCrtNewRoom::load_VRRoomList(int game) {
    VRRm_List.clear();
    CmBox_AllVRRm->clear();
    const QList<TZQGoRoomInfoPtr> rooms =
        OnGetRelayedRooms ? OnGetRelayedRooms(game) : QList<TZQGoRoomInfoPtr>();
    for (const TZQGoRoomInfoPtr& room : rooms) {
        // A null entry is skipped in both lists alike: rooms 12, null, 15 give two rows, and index
        // 1 still means room 15.
        if (!room)
            continue;
        VRRm_List.append(room->room_num);
        CmBox_AllVRRm->addItem(QString::number(room->room_num) + QStringLiteral(" - ") +
                               room->room_msg);
    }
    if (CmBox_AllVRRm->count() > 0)
        CmBox_AllVRRm->setCurrentIndex(0);
}

// Gives the number of the chosen relayed room, or -1 when another kind is checked, the list is
// empty or no row is current.
int TDialogCrtNewRoom::get_SelVRGmRmNum() const {
    if (!RdBtn_RmBdBoc->isChecked() || CmBox_AllVRRm->count() == 0 || VRRm_List.isEmpty())
        return -1;
    // A combo box without a current row reports -1, hence the lower bound.
    const int index = CmBox_AllVRRm->currentIndex();
    return index >= 0 && index < VRRm_List.size() ? VRRm_List.at(index) : -1;
}

void TDialogCrtNewRoom::RdBtn_RmGmClick() {
    if (!RdBtn_RmGm->isChecked())
        return;
    show_KindControls(false, false, true);
}

void TDialogCrtNewRoom::RdBtn_RmClsClick() {
    if (!RdBtn_RmCls->isChecked())
        return;
    show_KindControls(false, true, true);
    // Sound is switched on again whenever this kind becomes the chosen one, whatever was ticked
    // earlier.
    CkBox_IsSound->setChecked(true);
    CkBox_IsSound->setEnabled(true);
}

void TDialogCrtNewRoom::RdBtn_RmBdBocClick() {
    if (!RdBtn_RmBdBoc->isChecked())
        return;
    show_KindControls(true, false, false);
    CkBox_IsSound->setChecked(false);
    // Unticking also disables the password edit and its label through CkBox_PwdClick. The user may
    // tick the box again and type a new password.
    CkBox_Pwd->setChecked(false);
    Edit_Pwd->clear();
}

void TDialogCrtNewRoom::RdBtn_VirGmRmClick() {
    if (!RdBtn_VirGmRm->isChecked())
        return;
    show_KindControls(false, false, true);
}

// The relayed list and the sound box are hidden when they don't apply, while the description is
// merely disabled, so its text survives a change of kind.
void TDialogCrtNewRoom::show_KindControls(bool relayedList, bool sound, bool description) {
    GpBox_RmVR->setVisible(relayedList);
    CkBox_IsSound->setVisible(sound);
    Memo_RmMsg->setEnabled(description);
}

void TDialogCrtNewRoom::CkBox_PwdClick() {
    Edit_Pwd->setEnabled(CkBox_Pwd->isChecked());
    Label_Pwd->setEnabled(Edit_Pwd->isEnabled());
}

// Cuts the text back after each change, which covers pasted text as well as typing.
void TDialogCrtNewRoom::limit_Description() {
    const QString text = Memo_RmMsg->toPlainText();
    if (text.size() <= MaxDescriptionChars)
        return;
    // setPlainText would emit textChanged and enter this method again; the blocker keeps it quiet
    // until the method returns.
    QSignalBlocker quiet(Memo_RmMsg);
    Memo_RmMsg->setPlainText(text.left(MaxDescriptionChars));
    // Replacing the text puts the cursor at the start, so it is moved back to where typing goes
    // on.
    Memo_RmMsg->moveCursor(QTextCursor::End);
}

// Either failed check shows its message and leaves the dialog open with the input intact. The
// result 1 equals QDialog::Accepted.
void TDialogCrtNewRoom::to_CrtRmOK() {
    if (CkBox_Pwd->isChecked() && Edit_Pwd->text().trimmed().isEmpty()) {
        platform::MessageBox::show(m_lang.ERR_PWDINPUTERROR);
        return;
    }
    if (RdBtn_RmBdBoc->isChecked() && CmBox_AllVRRm->count() == 0) {
        platform::MessageBox::show(m_lang.ERR_NOVRGMRM);
        return;
    }
    done(1);
}

// The entries of parameters are told apart by position, and each kind has its own order and
// length, so an entry must not be moved or dropped.
TZQNewRoomRequest TDialogCrtNewRoom::get_NewRoomRequest() const {
    TZQNewRoomRequest request;
    request.chess_type = m_chessType;
    bool hasText = false;
    const QString description = TZQGoUtils::get_MemoLinesString(Memo_RmMsg, hasText);
    const bool locked = CkBox_Pwd->isChecked();
    const QString password = Edit_Pwd->text().trimmed();

    if (RdBtn_RmCls->isChecked()) {
        request.kind = TZQNewRoomRequest::LessonRoom;
        request.description = description;
        request.is_sound = CkBox_IsSound->isChecked();
        request.is_lock = locked;
        request.password = password;
        request.parameters = {request.description, room_Flag(request.is_sound), room_Flag(locked),
                              password};
    } else if (RdBtn_RmGm->isChecked()) {
        request.kind = TZQNewRoomRequest::GameRoom;
        // A game room takes just the first line: "Quick game\rBeginners welcome" becomes "Quick
        // game".
        request.description = description.section(u'\r', 0, 0).trimmed();
        request.is_lock = locked;
        request.password = password;
        request.parameters = {request.description, room_Flag(locked), password};
    } else if (RdBtn_VirGmRm->isChecked()) {
        request.kind = TZQNewRoomRequest::RelayedGameRoom;
        request.description = description;
        // This kind's parameters have no lock flag, so a password typed before the box was
        // unticked must be left out here.
        request.password = locked ? password : QString();
        request.parameters = {request.description, request.password};
    } else if (RdBtn_RmBdBoc->isChecked()) {
        const int relayed = get_SelVRGmRmNum();
        // With no room selected the request goes back with its chess_type set, but kind, trs_id
        // and parameters still at their initial values.
        if (relayed < 0)
            return request;
        request.kind = TZQNewRoomRequest::BroadcastRoom;
        request.relayed_room = relayed;
        request.is_lock = locked;
        request.password = password;
        // The empty second entry keeps the lock flag third and the password fourth.
        request.parameters = {QString::number(relayed), QString(), room_Flag(locked), password};
    }
    // Needs the kind chosen above: a game room with chess type 1 gets 20040.
    request.trs_id = TZQNewRoomRequest::get_TrsId(request.kind, m_chessType);
    return request;
}
