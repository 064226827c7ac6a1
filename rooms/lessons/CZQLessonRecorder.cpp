/*
 * Records a lesson into two buffers: the sound blocks as they arrive, and the messages stamped
 * with a mark in 100 ms units. A start empties both and notes the time, sound and messages are
 * taken while is_inrecing is set, and a stop moves the buffers out and writes them to a file the
 * user picks. Marks are worked out from the clock with pauses left out, not by counting timer
 * ticks, so a late tick loses nothing. The timer refreshes the display and enforces the longest
 * length.
 */
#include "rooms/lessons/CZQLessonRecorder.h"

#include "client/CMainForm.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "models/lessons/CZQGoRecdUtils.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/messagebox/MessageBox.h"
#include "rooms/lessons/CZQLessonRoomKit.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtWidgets/QLabel>

namespace {

// The player compares these marks with its own units, so this must equal
// TZQLessonPlayback::TickMs.
constexpr int RecorderTickMs = 100;

// The recording buttons start off; the room's voice and the user's level turn start on.
TZQImgGdiBitBtn* recorder_Button(QWidget* host, const char* name, const QString& caption) {
    TZQImgGdiBitBtn* button = TZQLessonRoomKit::crt_Button(host, name, caption);
    button->setEnabled(false);
    return button;
}

} // namespace

TZQLessonRecorder::TZQLessonRecorder(TMainForm& main, QWidget* host, int rectype)
    : QObject(host), m_main(main), m_recType(rectype) {
    const TZQGOLangDic& d = *main.LANG_DIC;
    File_Caption = d.ZQREC_FILESGD;
    Btn_StartRec = recorder_Button(host, "Btn_StartRec", d.CAP_STARTREC);
    Btn_StopRec = recorder_Button(host, "Btn_StopRec", d.CAP_STOPREC);
    Btn_PauseRec = recorder_Button(host, "Btn_PauseRec", d.CAP_PAUSEREC);
    Btn_StartRec->OnClick = [this](TZQImgGdiBitBtn*) { start_Rec(); };
    Btn_StopRec->OnClick = [this](TZQImgGdiBitBtn*) { stop_RecAndSave(); };
    Btn_PauseRec->OnClick = [this](TZQImgGdiBitBtn*) { pause_Rec(); };
    ShpLabel_RecTime = new QLabel(host);
    ShpLabel_RecTime->setObjectName(QStringLiteral("ShpLabel_RecTime"));
    ShpLabel_RecTime->setTextFormat(Qt::PlainText);
    // A copy is made bold, so the shared SFT_BIG stays as it is.
    QFont big = main.SFT_BIG ? *main.SFT_BIG : ShpLabel_RecTime->font();
    big.setBold(true);
    ShpLabel_RecTime->setFont(big);
    ShpLabel_RecTime->setStyleSheet(QStringLiteral("color: white;"));
    ShpLabel_RecTime->hide();
    Timer_Rec = new QTimer(this);
    Timer_Rec->setInterval(RecorderTickMs);
    connect(Timer_Rec, &QTimer::timeout, this, [this] { Timer_RecTimer(); });
    m_machineClock.start();
    m_clock = [this] { return m_machineClock.elapsed(); };
}

TZQLessonRecorder::~TZQLessonRecorder() = default;

// To be set before a recording starts: m_startedAt is a reading of the clock in use then, and
// another clock may count from a different zero.
void TZQLessonRecorder::set_Clock(Clock clock) {
    m_clock = std::move(clock);
}

// During a recording only the flag changes. Losing the permission does not end it; the buttons
// follow when it stops.
void TZQLessonRecorder::set_CanRec(bool canrec) {
    m_canRec = canrec;
    if (!is_inrecing)
        set_IdleButtons();
}

void TZQLessonRecorder::set_IdleButtons() {
    Btn_StartRec->setEnabled(m_canRec);
    Btn_StopRec->setEnabled(false);
    Btn_PauseRec->setEnabled(false);
}

// Marks begin at 1: 0 to 99 ms give 1, and 2550 ms with 500 ms of pause give 1 + 2050 / 100 = 21.
// A pause still going on is not yet in m_pausedFor, so callers keep the old tm_mark during one.
qint32 TZQLessonRecorder::get_NowMark() const {
    // While paused the clock stands where the pause began.
    const qint64 active = m_clock() - m_startedAt - m_pausedFor;
    return qint32(1 + std::max<qint64>(0, active) / RecorderTickMs);
}

void TZQLessonRecorder::start_Rec() {
    if (is_inrecing || !m_canRec)
        return;
    rec_sdbts.clear();
    // The opening message heads the buffer and is built before the clock is read, so the time it
    // takes is not recorded.
    rec_acbts = OnFirstMessage ? OnFirstMessage() : QByteArray();
    m_startedAt = m_clock();
    m_pausedFor = 0;
    tm_mark = 1;
    is_inrecing = true;
    is_inpause = false;
    show_Clock();
    ShpLabel_RecTime->show();
    Timer_Rec->start();
    Btn_StartRec->setEnabled(false);
    Btn_StopRec->setEnabled(true);
    Btn_PauseRec->setEnabled(true);
}

void TZQLessonRecorder::show_Clock() {
    ShpLabel_RecTime->setText(TZQGoUtils::get_TimeMidSecStringShow(tm_mark / 10));
}

void TZQLessonRecorder::Timer_RecTimer() {
    if (!is_inrecing || is_inpause)
        return;
    tm_mark = get_NowMark();
    show_Clock();
    // The stop halts the timer before the save dialog opens, so the limit cannot fire again behind
    // it.
    if (tm_mark >= TZQGoRecdUtils::RecMaxTicks)
        stop_RecAndSave();
}

// The pause lasts as long as the note is on screen, and closing the note resumes the recording.
// The mark is taken first, so messages arriving meanwhile carry the moment the pause began.
void TZQLessonRecorder::pause_Rec() {
    if (!is_inrecing || is_inpause)
        return;
    tm_mark = get_NowMark();
    const qint64 pausedAt = m_clock();
    is_inpause = true;
    Timer_Rec->stop();
    platform::MessageBox::Request note;
    note.text = m_main.LANG_DIC->MSG_RECPAUSENOTE;
    note.caption = m_main.LANG_DIC->APP_TITLE;
    note.icon = platform::MessageBox::Icon::Information;
    const QPointer<TZQLessonRecorder> self(this);
    platform::MessageBox::show(note);
    // The room may have closed while the note was up.
    if (!self || !is_inrecing)
        return;
    // A note open from 4000 to 9000 ms adds 5000, and the next mark follows on from the one before
    // the pause.
    m_pausedFor += m_clock() - pausedAt;
    is_inpause = false;
    Timer_Rec->start();
}

// Sound during a pause is dropped, because the marks leave that time out and the sound would
// otherwise run behind the messages.
void TZQLessonRecorder::add_Sound(QByteArrayView block) {
    if (is_inrecing && !is_inpause)
        rec_sdbts.append(block);
}

// The builder gets the mark and returns the message to append; outside a recording it is not
// called at all.
void TZQLessonRecorder::add_Message(const Builder& build) {
    if (!is_inrecing)
        return;
    // Messages come during a pause too, with the mark the pause stands at.
    if (!is_inpause)
        tm_mark = get_NowMark();
    rec_acbts = TZQGoRecdUtils::crt_ZQGOMsgUnit(rec_acbts, build(tm_mark));
}

// The last mark is fixed before the flags are cleared, and the flags before the dialog, so sound
// and messages arriving while it is open are not taken. A mark of 605 gives a length of 60
// seconds.
void TZQLessonRecorder::stop_RecAndSave() {
    if (!is_inrecing)
        return;
    if (!is_inpause)
        tm_mark = get_NowMark();
    const qint32 seconds = tm_mark / 10;
    ShpLabel_RecTime->hide();
    is_inrecing = false;
    is_inpause = false;
    Timer_Rec->stop();
    set_IdleButtons();
    // The buffers move out: a start during the dialog begins afresh.
    save_Record(std::exchange(rec_sdbts, {}), std::exchange(rec_acbts, {}), seconds);
}

void TZQLessonRecorder::save_Record(const QByteArray& sound, const QByteArray& messages,
                                    qint32 seconds) {
    // The room may close while the dialog is up: nothing of this object is used after it.
    TMainForm& main = m_main;
    const int rectype = m_recType;
    const QString folder = main.get_ProgramFolder() + QStringLiteral("self/");
    QDir().mkpath(folder);
    const QString ext = QString::fromLatin1(TZQGoRecdUtils::get_FileDefaultExt(rectype));
    platform::FileDialog::Request ask;
    ask.kind = platform::FileDialog::Kind::Save;
    ask.folder = folder;
    ask.filter = File_Caption + QStringLiteral(" (*.") + ext + QLatin1Char(')');
    ask.defaultSuffix = ext;
    ask.parent = qobject_cast<QWidget*>(parent());
    const QString path = platform::FileDialog::ask(ask);
    // Cancelling the dialog discards the recording, as the buffers have already left the object.
    if (path.isEmpty())
        return;
    const QByteArray content =
        TZQGoRecdUtils::crt_MornaRecData(quint8(rectype), sound, messages, seconds);
    // QSaveFile replaces the target only on commit, so a failed write leaves an older file of that
    // name intact. Empty content counts as a failure too.
    QSaveFile file(path);
    if (!content.isEmpty() && file.open(QIODevice::WriteOnly) &&
        file.write(content) == content.size() && file.commit())
        return;
    // A recording that could not be written is not passed off as saved.
    platform::MessageBox::Request failed;
    failed.text = main.LANG_DIC->MSG_OPE_FAIL;
    failed.caption = main.LANG_DIC->APP_TITLE;
    failed.icon = platform::MessageBox::Icon::Warning;
    platform::MessageBox::show(failed);
}
