/*
 * Shows an invitation with its sound and waits for an answer until a countdown runs out. The kind
 * and the inviter are set before the show, and showEvent starts the bar, the timer and the sound.
 * Both buttons, the answer keys and the last tick end in finish, which stops the timer before it
 * hands over the result. The language and resource objects are held by reference, so they must
 * outlive the dialog.
 */
#include "dlgfrms/CDialogInvate.h"

#include "controls/CZQImgGdiBitBtn.h"
#include "platform/audio/WavePlayer.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

namespace {

constexpr quint32 DarkBlue = 0x9F0000;
constexpr int PictureSide = 70;

// Each field names a member, not an object: the value is read through m_res or m_lang at the
// moment of use, so the table itself can be a compile-time constant.
struct InvateKind {
    const QImage TZQGoResourceMIX::*picture;
    const QByteArray TZQGoResourceMIX::*sound;
    const QString TZQGOLangDic::*game;
};

// The rows follow the invitation types 1, 2 and 3, and the index is the type minus 1.
constexpr InvateKind InvateKinds[] = {
    {&TZQGoResourceMIX::Invate_Go, &TZQGoResourceMIX::WAVEHANDLE_REQ, &TZQGOLangDic::CAP_CPGO},
    {&TZQGoResourceMIX::Invate_CChs, &TZQGoResourceMIX::WAVEHANDLE_CCREQ, &TZQGOLangDic::CAP_CPCCHS},
    {&TZQGoResourceMIX::Invate_IChs, &TZQGoResourceMIX::WAVEHANDLE_ICREQ, &TZQGOLangDic::CAP_CPICHS},
};

} // namespace

TDialogInvate::TDialogInvate(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                             const QFont& xbigFont, const QFont& bigFont)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_lang(lang), m_res(res) {
    setObjectName(QStringLiteral("TDialogInvate"));
    setFixedSize(420, 190);
    Image_Bak = new QLabel(this);
    // The background label stays out of the layout and covers the whole dialog, so the fixed size
    // has to be set before rect() is read here.
    Image_Bak->setGeometry(rect());
    Image_Bak->setScaledContents(true);
    if (!res.bkimg_ivtdlg.isNull())
        Image_Bak->setPixmap(QPixmap::fromImage(res.bkimg_ivtdlg));
    Image_Bak->lower();

    auto* grid = new QGridLayout(this);
    Image_Ivt = new QLabel(this);
    Image_Ivt->setFixedSize(PictureSide, PictureSide);
    Image_Ivt->setScaledContents(true);
    Label_Userinfo = new QLabel(this);
    // The inviter's nickname is outside text.
    Label_Userinfo->setTextFormat(Qt::PlainText);
    Label_Userinfo->setWordWrap(true);
    Label_Userinfo->setFont(xbigFont);
    QPalette pal = Label_Userinfo->palette();
    pal.setColor(QPalette::WindowText, TZQGoDrawUtil::get_DfColor(DarkBlue));
    Label_Userinfo->setPalette(pal);
    PB1 = new QProgressBar(this);
    // One step per tick: 100 ticks of 150 ms give 15 seconds to answer.
    PB1->setRange(0, TickCount);
    PB1->setTextVisible(false);
    But_OK = new TZQImgGdiBitBtn(this);
    But_CANCEL = new TZQImgGdiBitBtn(this);
    auto* buttons = new QHBoxLayout;
    for (TZQImgGdiBitBtn* button : {But_OK, But_CANCEL}) {
        button->setFixedSize(110, 30);
        TZQGoDrawUtil::set_GdiBtnSkin_LightA(button, bigFont, true, res);
        buttons->addWidget(button);
    }
    // The skin was applied with bigFont; these calls switch the captions to xbigFont and pass each
    // button's present font colour back unchanged.
    But_OK->set_S_Font(xbigFont, But_OK->get_S_FontColor());
    But_CANCEL->set_S_Font(xbigFont, But_CANCEL->get_S_FontColor());
    But_OK->set_Caption(lang.GAME_AGREE);
    But_CANCEL->set_Caption(lang.CAP_REFUSE);
    But_OK->OnClick = [this](TZQImgGdiBitBtn*) { finish(ResultAccepted); };
    But_CANCEL->OnClick = [this](TZQImgGdiBitBtn*) { finish(ResultRefused); };
    grid->addWidget(Image_Ivt, 0, 0, Qt::AlignTop);
    grid->addWidget(Label_Userinfo, 0, 1);
    grid->addWidget(PB1, 1, 0, 1, 2);
    grid->addLayout(buttons, 2, 0, 1, 2);

    Timer1.setInterval(TickMs);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    set_InvateType(1);
}

void TDialogInvate::set_InvateType(int ivtp) {
    // Types such as 0 or 4 become 1, which keeps the table index within 0 to 2 here and in
    // showEvent.
    invate_type = ivtp >= 1 && ivtp <= 3 ? ivtp : 1;
    const InvateKind& kind = InvateKinds[invate_type - 1];
    const QImage& picture = m_res.*kind.picture;
    Image_Ivt->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
    setWindowTitle(m_lang.GAME_REQCAP + QStringLiteral("  --  ") + m_lang.*kind.game);
}

void TDialogInvate::set_UserInfo(const QString& us_id, const QString& us_info) {
    userid = us_id;
    userinfo = us_info;
    Label_Userinfo->setText(us_info);
}

void TDialogInvate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect work = screen->availableGeometry();
        // On a work area of 1920x1040 at the origin the centres are (959, 519) and (209, 94), so
        // the 420x190 dialog moves to (750, 425).
        move(work.center() - rect().center());
    }
    // The bar starts from zero at each show, so a dialog shown again gets the full countdown.
    PB1->setValue(0);
    Timer1.start();
    platform::WavePlayer::play(m_res.*InvateKinds[invate_type - 1].sound);
}

void TDialogInvate::Timer1Timer() {
    // The bar's value is the countdown's only counter; starting from 0 it reaches TickCount on the
    // hundredth tick.
    PB1->setValue(PB1->value() + 1);
    if (PB1->value() >= TickCount)
        finish(ResultTimedOut);
}

void TDialogInvate::finish(int result) {
    // done only hides the dialog. A timer left running would go on counting and later end it a
    // second time as timed out.
    Timer1.stop();
    done(result);
}

// Enter and Escape are caught here because QDialog's own handling of Escape would reject with Qt's
// result 0 instead of ResultRefused, and would leave the timer running.
void TDialogInvate::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finish(ResultAccepted);
        return;
    case Qt::Key_Escape:
        finish(ResultRefused);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TDialogInvate::closeEvent(QCloseEvent* event) {
    // The dialog has no close box; a close from outside counts as no answer.
    Timer1.stop();
    QDialog::closeEvent(event);
}
