// The hall's upload page and the create-room button.

#include "client/CFrameHall.h"

#include "client/CDialogCrtNewRoom.h"
#include "client/CZQGoRecordUpload.h"
#include "client/CZQMainFormFramesInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "models/lessons/CZQGoRecdUtils.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/messagebox/MessageBox.h"
#include "platform/profile/ProfileFile.h"
#include "protocol/actions/CZQCChsTrsBean.h"
#include "protocol/actions/CZQIChsTrsBean.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

using L = TFrameHallLists;

// Where the settings file keeps the upload page's token for this deployment.
const QString TokenSection = QStringLiteral("UPLOAD");
const QString TokenKey = QStringLiteral("TOKEN");

// Plain text is set explicitly because a QLabel otherwise guesses the format, and a text that
// looks like markup would be rendered instead of shown. That matters for labels filled later, such
// as the one that shows the answer to an upload.
QLabel* page_Label(QWidget* parent, const char* name, const QString& text) {
    auto* label = named(new QLabel(text, parent), name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Changes a copy of the label's palette and sets it back, so the other labels of the page keep
// their colour.
void set_Maroon(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(palette);
}

// A chess room goes through its game's bean, one sender per kind of room.
template <class Bean> void send_ChessRoomRequest(Bean& bean, const TZQNewRoomRequest& r) {
    switch (r.kind) {
    case TZQNewRoomRequest::GameRoom:
        bean.dotrs_CChsAppCrtGmRm(r.description, r.is_lock, r.password);
        break;
    case TZQNewRoomRequest::LessonRoom:
        bean.dotrs_CChsAppCrtSCLRM(r.description, r.is_sound, r.is_lock, r.password);
        break;
    case TZQNewRoomRequest::RelayedGameRoom:
        // This sender takes no lock flag, unlike the other three; only the password goes with the
        // description.
        bean.dts_CCAppCrtVRGmRm(r.description, r.password);
        break;
    case TZQNewRoomRequest::BroadcastRoom:
        // A broadcast refers to an existing relayed room, so that room goes first, before the
        // fields of the new one.
        bean.dts_CCAppCrtVRBocRoom(r.relayed_room, r.description, r.is_lock, r.password);
        break;
    // Nothing is sent without a kind; to_CrtNewRoom already returns in that case.
    case TZQNewRoomRequest::None:
        break;
    }
}

} // namespace

// Builds the form inside a scroll area, so it stays usable when the hall is low. The widgets are
// created first and placed in the grid afterwards, row by row.
void TFrameHall::build_UpLoadPage(QWidget* host) {
    const TZQGOLangDic& d = dic();
    const QString colon = QStringLiteral(" \uFF1A");
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = named(new QScrollArea(host), "ScrollBox1");
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    outer->addWidget(scroll);
    auto* grid = new QGridLayout(page);

    // The radio buttons share this parent, and Qt keeps buttons of one parent exclusive, so
    // choosing one game clears the others.
    auto* games = new QWidget(page);
    auto* gamesLayout = new QHBoxLayout(games);
    gamesLayout->setContentsMargins(0, 0, 0, 0);
    RdBtn_GO = new QRadioButton(d.CAP_CPGO, games);
    RdBtn_CC = new QRadioButton(d.CAP_CPCCHS, games);
    RdBtn_IC = new QRadioButton(d.CAP_CPICHS, games);
    RdBtn_GO->setObjectName(QStringLiteral("RdBtn_GO"));
    RdBtn_CC->setObjectName(QStringLiteral("RdBtn_CC"));
    RdBtn_IC->setObjectName(QStringLiteral("RdBtn_IC"));
    for (QRadioButton* button : {RdBtn_GO, RdBtn_CC, RdBtn_IC})
        gamesLayout->addWidget(button);
    const std::pair<QRadioButton*, int> radios[] = {
        {RdBtn_GO, L::GameGo}, {RdBtn_CC, L::GameCChs}, {RdBtn_IC, L::GameIChs}};
    for (const auto& [button, game] : radios)
        connect(button, &QRadioButton::clicked, this, [this, button = button, game = game] {
            if (button->isChecked())
                set_UpLevStrs(game);
        });

    CBox_GdorGn = new QComboBox(page);
    // The order matters: index 1 is read as courseware by Btn_FileSelClick and to_UpLoadFile,
    // index 0 as a recording.
    CBox_GdorGn->addItems({d.ZQREC_FILESGD, d.ZQREC_FILESGN});
    Edit_VdName = new QLineEdit(page);
    Edit_LGSD = new QLineEdit(page);
    auto* lgsdDes =
        page_Label(page, "Label_LGSDDes",
                   QStringLiteral("\uFF08 ") + d.ZQREC_SDDES + QStringLiteral(" \uFF09"));
    set_Maroon(lgsdDes);
    CBox_UsType = new QComboBox(page);
    // The position is sent as the access type counted from 1, so these three entries stand for 1,
    // 2 and 3.
    CBox_UsType->addItems({d.CAP_LKFREE, d.CAP_LKVIP, d.CAP_LKPRVIT});
    CBox_FileLV = new QComboBox(page);
    CBox_FileTP = new QComboBox(page);
    auto* attention = page_Label(page, "Label_UpAttention", d.ZQREC_FILEUPATEN);
    set_Maroon(attention);
    Edit_FileSel = new QLineEdit(page);
    // The path can only come from the file dialog, so it has passed the size check made there.
    Edit_FileSel->setReadOnly(true);
    Btn_FileSel = new TZQImgGdiBitBtn(page);
    Btn_FileSel->set_Caption(d.ZQREC_FILESEL);
    Btn_FileSel->setMinimumSize(64, 24);
    Btn_SureUpLoad = new TZQImgGdiBitBtn(page);
    Btn_SureUpLoad->set_Caption(d.CAP_OK);
    Btn_SureUpLoad->setMinimumSize(64, 24);
    ProgressBar1 = new QProgressBar(page);
    // Hidden until an upload starts; end_UpLoad hides it again.
    ProgressBar1->hide();
    Label_UpDesc = page_Label(page, "Label_UpDesc", {});
    Label_RestShow = page_Label(page, "Label_RestShow", {});
    set_Maroon(Label_RestShow);
    Label_SucNum = page_Label(page, "Label_SucNum", {});
    QPalette blue = Label_SucNum->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label_SucNum->setPalette(blue);
    QFont bold = Label_SucNum->font();
    bold.setBold(true);
    Label_SucNum->setFont(bold);

    int row = 0;
    grid->addWidget(games, row++, 0, 1, 3);
    // Places a caption, its field and an optional third widget in the current row, then moves on.
    // It captures the row counter by reference, so it can be mixed with the direct addWidget calls
    // that count on themselves.
    const auto line = [&](const char* name, const QString& caption, QWidget* field,
                          QWidget* extra = nullptr) {
        grid->addWidget(page_Label(page, name, caption + colon), row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    line("Label_GdOrGn", d.CAP_SGFTYPE, CBox_GdorGn);
    line("Label_VDName", d.ZQREC_FILEDES, Edit_VdName);
    line("Label_LGSD", d.ZQREC_FILELGSD, Edit_LGSD, lgsdDes);
    line("Label_UsType", d.ZQREC_FILEUSTYPE, CBox_UsType);
    // This caption has a row to itself and serves as a heading for the level and type rows below
    // it.
    grid->addWidget(page_Label(page, "Label_ChsType", d.ZQREC_FILECSTYPE + colon), row++, 0);
    line("Label_FileLV", d.ZQREC_FILELV, CBox_FileLV);
    line("Label_FileTP", d.ZQREC_FILETP, CBox_FileTP);
    grid->addWidget(attention, row++, 0, 1, 3);
    line("Label_FileSel", d.ZQREC_CAPFILE, Edit_FileSel, Btn_FileSel);
    grid->addWidget(Btn_SureUpLoad, row++, 1);
    grid->addWidget(ProgressBar1, row++, 0, 1, 3);
    grid->addWidget(Label_UpDesc, row++, 0, 1, 3);
    grid->addWidget(Label_RestShow, row++, 0, 1, 3);
    grid->addWidget(Label_SucNum, row++, 0, 1, 3);
    // The counter now names the empty row after the last widget. Giving that row the stretch keeps
    // the fields together at the top.
    grid->setRowStretch(row, 1);

    Btn_FileSel->OnClick = [this](TZQImgGdiBitBtn*) { Btn_FileSelClick(); };
    Btn_SureUpLoad->OnClick = [this](TZQImgGdiBitBtn*) { to_UpLoadFile(); };
}

// The third game is the answer whenever neither of the first two buttons is checked, so the result
// is always 0, 1 or 2 and can be used as an index.
int TFrameHall::upload_Game() const {
    return RdBtn_GO->isChecked() ? L::GameGo : RdBtn_CC->isChecked() ? L::GameCChs : L::GameIChs;
}

// Fits the page to the rights of the user. The first permitted game is selected: someone who may
// upload for CC and IC but not for Go starts with CC.
void TFrameHall::ini_UpVidPage(const TZQGoUserInfo& user) {
    const bool go = user.can_UpLoad_Go();
    const bool cc = user.can_UpLoad_CC();
    const bool ic = user.can_UpLoad_IC();
    // The tab is addressed by its position, so the upload page has to stay second in PgCtrl_WBBs.
    PgCtrl_WBBs->setTabVisible(1, user.can_UpLoadVod());
    RdBtn_GO->setEnabled(go);
    RdBtn_CC->setEnabled(cc);
    RdBtn_IC->setEnabled(ic);
    // With no game permitted the last button is taken although it is disabled, so that one button
    // is checked in any case.
    QRadioButton* first = go ? RdBtn_GO : cc ? RdBtn_CC : RdBtn_IC;
    first->setChecked(true);
    // Called directly, since setChecked does not raise the signal that fills the boxes.
    set_UpLevStrs(upload_Game());
}

void TFrameHall::set_UpLevStrs(int game) {
    const TZQGOLangDic& d = dic();
    CBox_GdorGn->setEnabled(game == L::GameGo);
    // Courseware exists for Go alone. Disabling the box is not enough: its index is still read
    // later, and a leftover 1 would make the next file count as courseware.
    if (game != L::GameGo)
        CBox_GdorGn->setCurrentIndex(0);
    // Each inner list begins with the name of a level, followed by its types. From {A, x, y} and
    // {B, z} the level box gets A and B, and the type box gets x and y from the first list.
    const QList<QStringList>& lists = game == L::GameGo     ? d.GORCUN_TPTEXTLIST
                                      : game == L::GameCChs ? d.CCRCUN_TPTEXTLIST
                                                            : d.ICRCUN_TPTEXTLIST;
    CBox_FileLV->clear();
    CBox_FileTP->clear();
    for (const QStringList& texts : lists)
        if (!texts.isEmpty())
            CBox_FileLV->addItem(texts.first());
    if (!lists.isEmpty())
        CBox_FileTP->addItems(lists.first().mid(1));
    // Selects the first entry, or none when the box stayed empty. to_UpLoadFile raises that -1 to
    // 0 before using it.
    CBox_FileLV->setCurrentIndex(CBox_FileLV->count() > 0 ? 0 : -1);
    CBox_FileTP->setCurrentIndex(CBox_FileTP->count() > 0 ? 0 : -1);
}

// Asks for a file that suits the chosen kind and game, and puts its path in the page only when the
// size is acceptable. On any other way out the earlier choice stays.
void TFrameHall::Btn_FileSelClick() {
    const TZQGOLangDic& d = dic();
    const bool courseware = CBox_GdorGn->currentIndex() == 1;
    // Indexed by the game number, so the order must follow GameGo, GameCChs, GameIChs. Courseware
    // has one extension of its own and does not use the table.
    static const char* const Extensions[] = {"sgd", "cgd", "igd"};
    const QString ext =
        courseware ? QStringLiteral("sgn") : QLatin1String(Extensions[upload_Game()]);
    const QString caption = courseware ? d.CAP_SGFUNCAP : d.ZQREC_FILESGD;
    const QString filter = caption + QStringLiteral("(*.") + ext + QStringLiteral(")");
    platform::FileDialog::Request ask;
    ask.folder = QCoreApplication::applicationDirPath() + QStringLiteral("/self/");
    ask.filter = filter;
    ask.parent = this;
    const QString file = platform::FileDialog::ask(ask);
    if (file.isEmpty())
        return;
    // The limit depends on the kind, so the same file may be judged differently as a recording and
    // as courseware.
    const auto fits = TZQGoRecordUpload::check_FileSize(
        QFileInfo(file).size(),
        courseware ? TZQGoUploadInfo::KindCourseware : TZQGoUploadInfo::KindRecording);
    if (fits == TZQGoRecordUpload::SizeCheck::Empty)
        return;
    if (fits == TZQGoRecordUpload::SizeCheck::TooLarge) {
        platform::MessageBox::show(d.ZQREC_FILEUPATEN);
        return;
    }
    Edit_FileSel->setText(file);
}

void TFrameHall::Btn_CreateRoomClick() {
    // The button's lower left corner in screen coordinates, so the menu drops down right below it.
    PopMenu_CrtRoom->popup(Btn_CreateRoom->mapToGlobal(QPoint(0, Btn_CreateRoom->height())));
}

// Checks the form, reads what a recording says about itself, fills the upload record and starts
// the post. The rest happens in the callbacks, after this method has returned.
void TFrameHall::to_UpLoadFile() {
    const TZQGOLangDic& d = dic();
    // Tested in this order, and only the first empty field is reported. The error member is a
    // reference into the dictionary, which outlives this call.
    const struct {
        QLineEdit* edit;
        const QString& error;
    } required[] = {{Edit_VdName, d.ERR_NAMECNTEMPTY},
                    {Edit_LGSD, d.ERR_LGSDCNTEMPTY},
                    {Edit_FileSel, d.ERR_UPFECNTEMPTY}};
    for (const auto& field : required) {
        if (field.edit->text().trimmed().isEmpty()) {
            platform::MessageBox::show(field.error);
            return;
        }
    }
    const int game = upload_Game();
    const bool courseware = CBox_GdorGn->currentIndex() == 1;
    const int kind = courseware ? TZQGoUploadInfo::KindCourseware : TZQGoUploadInfo::KindRecording;
    const QString file = Edit_FileSel->text().trimmed();
    // Stays 0 for courseware, which is not opened here.
    qint64 time = 0;
    if (!courseware) {
        // The file may have changed since it was chosen, so its size is tested again, and before
        // opening, so that a file over the limit is never read into memory. A file that has
        // vanished has size 0 and ends here too.
        QFile recording(file);
        if (TZQGoRecordUpload::check_FileSize(recording.size(), kind) !=
                TZQGoRecordUpload::SizeCheck::Fits ||
            !recording.open(QIODevice::ReadOnly))
            return;
        QByteArray inflated;
        try {
            inflated = TZQGoRecdUtils::crt_DeCompsMsgData(recording.readAll());
        } catch (const std::exception&) {
            return;
        }
        // The type found in the data counts games from 1, the hall from 0: a recording of game 0
        // must give 1. The test catches a file chosen for one game and sent after switching to
        // another.
        if (TZQGoRecdUtils::checkDataType(inflated) != game + 1) {
            platform::MessageBox::show(d.ERR_VDFILEERROR);
            return;
        }
        time = TZQGoRecdUtils::get_RecTmVal(inflated);
    }

    TZQGoUploadInfo info;
    info.token = platform::ProfileFile(TZQGOSettingInfoDic::get_SettingFileName())
                     .readString(TokenSection, TokenKey);
    info.kind = kind;
    info.name = Edit_VdName->text().trimmed();
    info.language = Edit_LGSD->text().trimmed();
    // The indexes are raised to at least 0, because an empty box reports -1.
    info.content_type =
        TZQGoRecordUpload::crt_ContentType(d, game + 1, kind, qMax(0, CBox_FileLV->currentIndex()),
                                           qMax(0, CBox_FileTP->currentIndex()));
    info.game = game + 1;
    info.auth_type = CBox_UsType->currentIndex() + 1;
    info.user_id = m_main.get_SelfUserId();
    info.time = time;

    // Created at the first upload and kept for later ones, so the callbacks are connected once.
    // They use the hall's own widgets through this.
    if (!m_upload) {
        m_upload = std::make_unique<TZQGoRecordUpload>();
        m_upload->OnWorkBegin = [this](qint64 total) {
            upmaxsz = total;
            upnowsz = 0;
            // The bar counts in int, so sizes above INT_MAX are cut to it here and in OnWork
            // alike. Beyond that size the bar is full before the upload is done.
            ProgressBar1->setRange(0, int(qMin<qint64>(total, INT_MAX)));
        };
        m_upload->OnWork = [this](qint64 sent) {
            // Ignores reports without progress and those after the total was reached. With a total
            // of 0 this holds from the start.
            if (upnowsz >= upmaxsz || sent <= 0)
                return;
            upnowsz = qMin(sent, upmaxsz);
            ProgressBar1->setValue(int(qMin<qint64>(upnowsz, INT_MAX)));
        };
        m_upload->OnFinished = [this](const TZQGoRecordUpload::Result& result) {
            // The page is released first, whatever the outcome. An outcome other than the three
            // below therefore still resets the page, but shows no result.
            end_UpLoad();
            if (result.outcome == TZQGoRecordUpload::Outcome::Refused) {
                Label_RestShow->setText(dic().ZQREC_MSGUPFAIL);
            } else if (result.outcome == TZQGoRecordUpload::Outcome::Accepted) {
                Label_RestShow->setText(dic().ZQREC_MSGUPOK);
                Label_SucNum->setText(result.answer);
            } else if (result.outcome == TZQGoRecordUpload::Outcome::Failed) {
                // A post that failed is reported as every other failure is.
                platform::MessageBox::show(result.error);
            }
        };
    }
    // Disabled before the start, so a second click cannot begin another upload while one runs.
    // end_UpLoad enables it again.
    Btn_SureUpLoad->setEnabled(false);
    // A provisional range, replaced by the real size once OnWorkBegin reports it.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    Label_RestShow->clear();
    Label_SucNum->clear();
    Label_UpDesc->setText(d.ZQREC_MSGWTUP);
    // When start returns false the page is reset right here, then the reason is shown.
    if (!m_upload->start(QUrl(d.NTURL_USUPSGN), info, file)) {
        end_UpLoad();
        platform::MessageBox::show(m_upload->get_LastError());
    }
}

// Does nothing before the first upload, when the uploader does not exist yet.
void TFrameHall::cancel_UpLoad() {
    if (m_upload)
        m_upload->cancel();
}

bool TFrameHall::is_UpLoading() const {
    return m_upload && m_upload->is_Busy();
}

// Undoes the waiting state of the page. The result labels are left alone, because OnFinished fills
// them after this call.
void TFrameHall::end_UpLoad() {
    Label_UpDesc->clear();
    ProgressBar1->hide();
    Btn_SureUpLoad->setEnabled(true);
}

// Asks for the details of a new room and sends the request. The chess games go through their
// beans; any other game is sent with the request's own id and parameters.
void TFrameHall::to_CrtNewRoom(int game) {
    const TZQGOLangDic& d = dic();
    TDialogCrtNewRoom dialog(d, m_main.RES_MIX, m_main.SFT_BIG);
    // The dialog may ask for the relayed rooms of a game while it is open; it gets them from the
    // hall's registry at that moment.
    dialog.OnGetRelayedRooms = [this](int chessType) { return get_AllVRRoom(chessType); };
    if (m_main.USER_INFO->user_type == L::ManagerType)
        dialog.set_UserIsMng();
    else
        dialog.set_UserIsNorm();
    const QString games[] = {d.CAP_CPGO, d.CAP_CPCCHS, d.CAP_CPICHS};
    // The bound protects the array only: a game of 5 would show the third name, while set_ChsType
    // still receives 5.
    dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" ( ") + games[qBound(0, game, 2)] +
                          QStringLiteral(" ) "));
    dialog.set_ChsType(game);
    if (m_main.showModelDlg_InCenter(&dialog) != 1)
        return;
    const TZQNewRoomRequest request = dialog.get_NewRoomRequest();
    if (request.kind == TZQNewRoomRequest::None)
        return;
    // A lesson room is refused while Is_HaveVoiceRm holds. The test waits for the dialog's result,
    // because only then is the kind known.
    if (request.kind == TZQNewRoomRequest::LessonRoom && m_main.Is_HaveVoiceRm()) {
        platform::MessageBox::show(d.MSG_VOICERM);
        return;
    }
    if (request.chess_type == L::GameCChs)
        send_ChessRoomRequest(m_main.get_CChsTrsBean(), request);
    else if (request.chess_type == L::GameIChs)
        send_ChessRoomRequest(m_main.get_IChsTrsBean(), request);
    else
        send_Trs(request.trs_id, request.parameters);
}
