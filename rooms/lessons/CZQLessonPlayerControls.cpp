/*
 * Makes the widgets of a lesson player and ties them to the playback engine in both directions.
 * Clicks and slider moves call the engine, while the engine's callbacks set the labels, the pause
 * look and what is enabled. The buttons stay off until the engine reports a start. The widgets
 * belong to the host, but the callbacks sit in the engine and point back here, so they are taken
 * out on destruction.
 */
#include "rooms/lessons/CZQLessonPlayerControls.h"

#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "rooms/lessons/CZQLessonPlayback.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

namespace {

// Each number indexes both DirectBtnList and DirectBtnAList, so the two lists must keep the same
// order.
constexpr int PlayerControlsPicturePlaying = 7;
constexpr int PlayerControlsPicturePaused = 3;
constexpr int PlayerControlsPictureReplay = 8;

} // namespace

TZQImgGdiBitBtn* TZQLessonPlayerControls::make_Button(QWidget* host, const char* name,
                                                      const QString& caption) {
    return TZQLessonRoomKit::crt_Button(host, name, caption);
}

// The exit button is recognised by its pointer and must also be in the list to be placed. Without
// RES_MIX the buttons keep their look but still join the row.
void TZQLessonPlayerControls::add_RoomButtons(TMainForm& main, const QFont& font, QBoxLayout& row,
                                              std::initializer_list<TZQImgGdiBitBtn*> buttons,
                                              const TZQImgGdiBitBtn* exit) {
    for (TZQImgGdiBitBtn* b : buttons) {
        if (main.RES_MIX) {
            if (b == exit)
                TZQGoDrawUtil::set_GdiBtnSkin_LightB(b, font, false, *main.RES_MIX);
            else
                TZQGoDrawUtil::set_GdiBtnSkin_LightA(b, font, false, *main.RES_MIX);
        }
        row.addWidget(b);
    }
}

QLabel* TZQLessonPlayerControls::make_Label(QWidget* host, const char* name, const QString& text,
                                            const char* colour) {
    auto* label = new QLabel(text, host);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps Qt from reading markup in a caption.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

TZQLessonPlayerControls::TZQLessonPlayerControls(TMainForm& main, TZQLessonPlayback& playback,
                                                 QWidget* host)
    : m_main(main), m_playback(playback) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    SBtn_RePlay = make_Button(host, "SBtn_RePlay", QString());
    SBtn_Pause = make_Button(host, "SBtn_Pause", QString());
    SBtn_RePlay->set_Hint(d.CAP_PLAYREREPLAY);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(SBtn_RePlay, m_main.RES_MIX->DirectBtnList,
                                   m_main.RES_MIX->DirectBtnAList, PlayerControlsPictureReplay);
    // Gives the pause button its hint and picture before a first start; OnPlayLook takes over
    // later.
    set_PauseLook(true);
    SBtn_RePlay->setEnabled(false);
    SBtn_Pause->setEnabled(false);
    Label_NowTm = make_Label(host, "Label_NowTm", QString(), "maroon");
    Label_RecTm = make_Label(host, "Label_RecTm", QString(), "blue");
    Label_SDVolume =
        make_Label(host, "Label_SDVolume", d.CAP_SOUNDVOLUME + QStringLiteral(": "), "black");
    TrackBar_SDVolume = new QSlider(Qt::Horizontal, host);
    TrackBar_SDVolume->setObjectName(QStringLiteral("TrackBar_SDVolume"));
    TrackBar_SDVolume->setRange(0, 100);
    TrackBar_SDVolume->setEnabled(false);
    // Comes last because the callbacks use the widgets made above.
    connect_Playback();
}

// These four callbacks capture this object and would dangle. The handlers on the buttons and the
// slider capture just the engine, so they can stay.
TZQLessonPlayerControls::~TZQLessonPlayerControls() {
    m_playback.OnStarted = nullptr;
    m_playback.OnPlayLook = nullptr;
    m_playback.OnClock = nullptr;
    m_playback.OnStopped = nullptr;
}

// Takes columns 0 to 3 of `row` and of the row below, where the volume label and the slider span
// two columns each; both rows must be free.
void TZQLessonPlayerControls::place(QGridLayout& grid, int row) const {
    grid.addWidget(SBtn_RePlay, row, 0);
    grid.addWidget(SBtn_Pause, row, 1);
    grid.addWidget(Label_NowTm, row, 2);
    grid.addWidget(Label_RecTm, row, 3);
    grid.addWidget(Label_SDVolume, row + 1, 0, 1, 2);
    grid.addWidget(TrackBar_SDVolume, row + 1, 2, 1, 2);
}

void TZQLessonPlayerControls::connect_Playback() {
    TZQLessonPlayback& p = m_playback;
    // The engine is the connection's context object, so Qt drops the connection when the engine is
    // destroyed.
    QObject::connect(TrackBar_SDVolume, &QSlider::valueChanged, &p,
                     [&p](int value) { p.set_Volume(value); });
    SBtn_RePlay->OnClick = [&p](TZQImgGdiBitBtn*) { p.RecPlay_RePlay(); };
    SBtn_Pause->OnClick = [&p](TZQImgGdiBitBtn*) { p.RecPlay_inChange(); };
    p.OnStarted = [this](int allsec, int volume) {
        Label_RecTm->setText(QStringLiteral(" / ") + TZQGoUtils::get_TimeStringShow(allsec));
        SBtn_RePlay->setEnabled(true);
        SBtn_Pause->setEnabled(true);
        // A volume of -1 means that no device is open; the slider is then left as it is.
        if (volume >= 0) {
            TrackBar_SDVolume->setEnabled(true);
            // Without the blocker, showing the device's volume would emit valueChanged and write
            // the value straight back to the device.
            const QSignalBlocker quiet(TrackBar_SDVolume);
            TrackBar_SDVolume->setValue(volume);
        }
    };
    p.OnPlayLook = [this](bool playing) { set_PauseLook(playing); };
    p.OnClock = [this](int seconds) {
        Label_NowTm->setText(TZQGoUtils::get_TimeStringShow(seconds));
    };
    // Replay stays enabled, since the engine keeps its messages after a stop and can start them
    // again. OnStarted switches pause back on.
    p.OnStopped = [this] { SBtn_Pause->setEnabled(false); };
}

// The button shows what a click would do: while playing it offers the pause, while paused it
// offers to continue.
void TZQLessonPlayerControls::set_PauseLook(bool playing) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    SBtn_Pause->set_Hint(playing ? d.CAP_PLAYRECPAUSE : d.CAP_PLAYRECCONTINUE);
    if (m_main.RES_MIX)
        TZQGoDrawUtil::set_BtnIcon(
            SBtn_Pause, m_main.RES_MIX->DirectBtnList, m_main.RES_MIX->DirectBtnAList,
            playing ? PlayerControlsPicturePlaying : PlayerControlsPicturePaused);
}
