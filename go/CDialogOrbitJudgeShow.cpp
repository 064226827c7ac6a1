/*
 * Presents the outcome of a territory estimate in a small fixed-size dialog: both scores, both
 * capture counts and a result line with the leader and the margin. The constructor lays everything
 * out once with zeros and keeps the wording needed later, so set_OrbitInfo only rewrites label
 * texts and can run again for another estimate. Closing goes through reject, which lets the owning
 * room react through FormClose before the dialog hides.
 */
#include "go/CDialogOrbitJudgeShow.h"

#include "client/CZQGoFrameInterface.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "go/CZQGoOrbitJudgeRoom.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <cstdlib>

namespace {

constexpr int BackgroundIndex = 7;
const QColor ScoreColour(128, 0, 0);
const QColor CapturedColour(0, 0, 255);

// The rooms whose board carries the estimate this dialog reports.
bool is_EstimateRoom(int roomType) {
    switch (roomType) {
    case RoomTypeSchool:
    case RoomTypeStudent:
    case RoomTypeBroadcast:
    case RoomTypeBroadcastViewer:
    case RoomTypeLessonPlayerGo:
        return true;
    default:
        return false;
    }
}

} // namespace

TDialogOrbitJudgeShow::TDialogOrbitJudgeShow(const TZQGOLangDic& dic, const TZQGoResourceMIX& res,
                                             const QFont& bigFont, TZQGoFrameInterface* ownerRoom)
    : QDialog(ownerRoom, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint),
      m_room(ownerRoom),
      m_blackPrefix(dic.MSG_BLACKPRE),
      m_whitePrefix(dic.MSG_WHITEPRE),
      m_overText(dic.MSG_GAMEOVERJPN) {
    setObjectName(QStringLiteral("TDialogOrbitJudgeShow"));
    setFixedSize(280, 170);
    setWindowTitle(dic.CAP_ORBITJUDGE);
    setFont(bigFont);

    // The background label is made first because siblings made later are stacked above it; made
    // last, it would cover the texts. It takes its size from rect(), so the fixed size has to be
    // set before.
    Image_FmBG = new QLabel(this);
    Image_FmBG->setObjectName(QStringLiteral("Image_FmBG"));
    Image_FmBG->setGeometry(rect());
    // A picture list too short for the index leaves the label empty instead of reading past the
    // list's end.
    if (BackgroundIndex < res.bak_bmpList.size())
        TZQGoDrawUtil::draw_BakImg(Image_FmBG,
                                   QPixmap::fromImage(res.bak_bmpList.at(BackgroundIndex)));

    const QColor text = palette().color(QPalette::WindowText);
    Label_BKHint = add_Label("Label_BKHint", {100, 12, 80, 24}, bigFont, true, text, dic.CAP_BLACK);
    Label_WTHint = add_Label("Label_WTHint", {190, 12, 80, 24}, bigFont, true, text, dic.CAP_WHITE);
    Label_SCHint = add_Label("Label_SCHint", {10, 42, 85, 24}, bigFont, false, text,
                             dic.HINT_ORBITSCR);
    Label_DeadHint = add_Label("Label_DeadHint", {10, 72, 85, 24}, bigFont, false, text,
                               dic.CAP_STONEDEADS);
    const QString zero = QStringLiteral("0");
    Label_BKSC = add_Label("Label_BKSC", {100, 42, 80, 24}, bigFont, true, ScoreColour, zero);
    Label_WTSC = add_Label("Label_WTSC", {190, 42, 80, 24}, bigFont, true, ScoreColour, zero);
    Label_BKDead = add_Label("Label_BKDead", {100, 72, 80, 24}, bigFont, true, CapturedColour,
                             zero);
    Label_WTDead = add_Label("Label_WTDead", {190, 72, 80, 24}, bigFont, true, CapturedColour,
                             zero);
    Shp_Res = add_Label("Shp_Res", {10, 102, 260, 24}, bigFont, false, Qt::white, QString());
    Shp_Res->setAlignment(Qt::AlignCenter);
    // The white result line stands on its own plate, whatever the picture's ground.
    QPalette plate = Shp_Res->palette();
    plate.setColor(QPalette::Window, ScoreColour);
    Shp_Res->setPalette(plate);
    // A label paints its Window colour only with auto-fill on; without it the white text would
    // have no plate behind it.
    Shp_Res->setAutoFillBackground(true);

    Btn_Close = new TZQImgGdiBitBtn(this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    Btn_Close->setGeometry(100, 134, 80, 28);
    TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_Close, bigFont, false, res);
    Btn_Close->set_Caption(dic.CAP_CLOSE);
    Btn_Close->OnClick = [this](TZQImgGdiBitBtn*) { Btn_CloseClick(); };
}

// Works on its own copies of the font and palette, so the weight and colour set here reach neither
// the dialog nor the other labels. The plain text format keeps angle brackets in a text from being
// read as markup.
QLabel* TDialogOrbitJudgeShow::add_Label(const char* name, const QRect& bounds, const QFont& font,
                                         bool bold, const QColor& colour, const QString& text) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(bounds);
    QFont labelFont(font);
    labelFont.setBold(bold);
    label->setFont(labelFont);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setText(text);
    return label;
}

// The capture counts cross over: bkdead counts black stones lost, which are white's captures, so
// it goes under the white heading, and wtdead goes under the black one.
void TDialogOrbitJudgeShow::set_OrbitInfo(int bksc, int wtsc, int, int, int bkdead, int wtdead) {
    Label_BKSC->setText(QString::number(bksc));
    Label_WTSC->setText(QString::number(wtsc));
    Label_BKDead->setText(QString::number(wtdead));
    Label_WTDead->setText(QString::number(bkdead));
    // The margin is made positive because the prefix already names the side: 184 against 177 gives
    // black's prefix and 7, and 177 against 184 gives white's prefix and 7.
    const QString& leader = bksc > wtsc ? m_blackPrefix : m_whitePrefix;
    Shp_Res->setText(leader + QStringLiteral(" : ") + QString::number(std::abs(bksc - wtsc)) +
                     QStringLiteral("  ") + m_overText);
}

// On a visible dialog close() sends a close event, which QDialog answers by calling reject(), so
// the button needs no call to the room of its own.
void TDialogOrbitJudgeShow::Btn_CloseClick() {
    close();
}

void TDialogOrbitJudgeShow::reject() {
    FormClose();
    QDialog::reject();
}

// The room must pass two tests, a listed room type and a successful cast to TZQGoOrbitJudgeRoom.
// Without an owner, or when either test fails, the dialog closes and no room is told.
void TDialogOrbitJudgeShow::FormClose() {
    if (m_room && is_EstimateRoom(m_room->get_RoomType()))
        if (auto* room = dynamic_cast<TZQGoOrbitJudgeRoom*>(m_room))
            room->toclose_OrbitJudge();
}
