/*
 * Takes a lesson record from its packed image to a running replay. Loading unpacks and checks the
 * image, starting splits it into sound and messages, and replaying resets the page, applies the
 * first message and sets the clock going. Timer ticks then turn elapsed time into units and walk
 * through them: tm_idx is the last unit stepped, ac_idx the next message to apply. The room
 * follows along through callbacks, which may be left unset.
 */
#include "rooms/lessons/CZQLessonPlayback.h"

#include "client/CMainForm.h"
#include "client/CZQPlatformNotices.h"
#include "models/lessons/CZQGoRecdUtils.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/htmlpane/HtmlPane.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CACMWaveOut.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGOSettingInfoDic.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QFont>
#include <QtWidgets/QMenu>

#include <exception>
#include <utility>

namespace {

// When the event element is clicked, the diagram's id is read from the carrier element. Both names
// must match the page text that get_HtmlPageString supplies.
const QString PlaybackDiagramCarrier = QStringLiteral("hd_scdgmpt");
const QString PlaybackDiagramEvent = QStringLiteral("hd_scdgevent");

} // namespace

TZQLessonPlayback::TZQLessonPlayback(TMainForm& main, QWidget* host, int rectype,
                                     DispatchTable table)
    : QObject(host), m_main(main), m_rectype(rectype), m_table(std::move(table)) {
    m_monotonic.start();
    // Only differences between two readings are used, so the clock's zero point does not matter.
    NowMs = [this] { return m_monotonic.elapsed(); };
    Timer_Rec.setInterval(TickMs);
    connect(&Timer_Rec, &QTimer::timeout, this, [this] { Action_Play(); });
    ACWave_Out = new TACMWaveOut(host);
    build_Page(host);
}

TZQLessonPlayback::~TZQLessonPlayback() {
    Timer_Rec.stop();
    // The pane lets its handlers go before the hook they point at.
    if (WBS_ShTxt)
        WBS_ShTxt->setElementClickHandler(PlaybackDiagramEvent, nullptr);
    if (ACWave_Out)
        ACWave_Out->Close();
}

// The information page.

void TZQLessonPlayback::build_Page(QWidget* host) {
    const TZQGOLangDic& d = *m_main.LANG_DIC;
    WBS_ShTxt = new platform::HtmlPane(host);
    WBS_ShTxt->setObjectName(QStringLiteral("WBS_ShTxt"));
    // An id passes only if the list hands back a record with that same id, so one the replay did
    // not add is refused.
    WBS_ShTxt->setValueCheck(PlaybackDiagramCarrier, [this](const QString& id) {
        return List_ShowDgm.get_SmcDgm(id).sdgm_id == id;
    });
    PopMenu_WBOpe = new QMenu(host);
    PopMenu_WBOpe->setObjectName(QStringLiteral("PopMenu_WBOpe"));
    const QList<std::pair<QString, QString>> steps{{d.MENU_INCFTSIZE, QStringLiteral("inc_ftsize")},
                                                   {d.MENU_DECFTSIZE, QStringLiteral("dec_ftsize")},
                                                   {d.MENU_DFTFTSIZE, QStringLiteral("dft_ftsize")}};
    // The page does the font change itself: the menu clicks an element in it. The id is copied
    // into the handler because the steps list ends with this function.
    for (const auto& [caption, element] : steps)
        connect(PopMenu_WBOpe->addAction(caption), &QAction::triggered, this,
                [this, id = element] { WBS_ShTxt->clickElement(id); });
    connect(PopMenu_WBOpe->addAction(d.MENU_CLRWBINFO), &QAction::triggered, this,
            [this] { clear_Page(); });
    WBS_ShTxt->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WBS_ShTxt, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { PopMenu_WBOpe->popup(WBS_ShTxt->mapToGlobal(at)); });
    clear_Page();
}

// Loading replaces the page, so the font and the click handler are put on again afterwards.
// Entries already in List_ShowDgm stay; RecPlay_RePlay empties that list itself.
void TZQLessonPlayback::clear_Page() {
    WBS_ShTxt->loadPage(TZQGoUtils::get_HtmlPageString());
    hook_Page();
}

void TZQLessonPlayback::hook_Page() {
    reset_WebFont();
    WBS_ShTxt->setElementClickHandler(
        PlaybackDiagramEvent, Hook_ScmDgmInfoRmOwner.HookEventHandler([this](TDHTMLEvent*) {
            const QString id = WBS_ShTxt->elementValue(PlaybackDiagramCarrier);
            const ZQMornaSmcDgm_Info diagram = List_ShowDgm.get_SmcDgm(id);
            // Both tests are needed: "-1" marks a failed lookup, and if the carrier itself held
            // "-1" the comparison of the ids alone would let it through.
            if (diagram.sdgm_id == QStringLiteral("-1") || diagram.sdgm_id != id)
                return;
            if (OnDiagramClick)
                OnDiagramClick(diagram);
        }));
}

// Only the font families change, so the size and other traits of the document's font stay. An
// empty family list drops a program font set earlier.
void TZQLessonPlayback::reset_WebFont() {
    if (!WBS_ShTxt->hasPage())
        return;
    QFont font = WBS_ShTxt->document()->defaultFont();
    if (m_main.SETTING_DIC && m_main.SETTING_DIC->INFO_USER_IsWebFontEqPrgFont && m_main.SFT_NORM)
        font.setFamilies({m_main.SFT_NORM->family()});
    else
        font.setFamilies({});
    WBS_ShTxt->document()->setDefaultFont(font);
}

void TZQLessonPlayback::append_Html(const QString& html) {
    if (!WBS_ShTxt->hasPage() || html.isEmpty())
        return;
    WBS_ShTxt->appendFragment(html);
    // The scroll element is clicked after the fragment is in, so that it acts on the page with the
    // new entry.
    WBS_ShTxt->clickElement(QStringLiteral("auto_scroll"));
}

void TZQLessonPlayback::add_TxtMsg(const QString& text) {
    append_Html(m_main.get_ShowChatMsg(text));
}

// The positions are fixed by the recorded message. Should a read throw inside a dispatch handler,
// DoAction_ByMsg catches it and no half-filled record is shown.
ZQMornaSmcDgm_Info TZQLessonPlayback::read_SmcDgm(const TZQGONETBodyReader& body) {
    ZQMornaSmcDgm_Info d;
    d.sdgm_id = body.string_At(0);
    d.sdgm_usid = body.string_At(1);
    d.sdgm_qpinfo = body.string_At(2);
    d.sdgm_admkinfo = body.string_At(3);
    d.sdgm_note = body.string_At(4);
    d.sdgm_usnick = body.string_At(5);
    d.sdgm_uslvstr = body.string_At(6);
    return d;
}

// The diagram enters the list before its entry appears, because a click is answered only for ids
// the list knows.
void TZQLessonPlayback::add_SmcDgm(const ZQMornaSmcDgm_Info& dgminfo) {
    List_ShowDgm.add_SmcDgm(dgminfo);
    append_Html(TZQGoUtils::get_HtmlUsScmDgmMsgString(
        TZQGoHtmlTexts(*m_main.LANG_DIC), dgminfo.sdgm_id, dgminfo.sdgm_usid, dgminfo.sdgm_usnick,
        dgminfo.sdgm_uslvstr, dgminfo.sdgm_note, true));
}

// Loading and starting.

void TZQLessonPlayback::show_Box(const QString& text) {
    // Loads come from message receivers: the box waits until they returned.
    m_main.post_ModalRun([text] { platform::MessageBox::show(text); });
}

// The running replay is stopped before the new image is unpacked, so a bad image ends it as well.
// An image that fails to unpack is emptied and then takes the same path as one of another game.
bool TZQLessonPlayback::Load_RecData(const QByteArray& vddata) {
    if (OnBeforeLoad)
        OnBeforeLoad();
    Stop_rec();
    try {
        rec_data = TZQGoRecdUtils::crt_DeCompsMsgData(vddata);
    } catch (const std::exception&) {
        rec_data.clear();
    }
    if (rec_data.isEmpty() || TZQGoRecdUtils::checkDataType(rec_data) != m_rectype) {
        show_Box(m_main.LANG_DIC->ERR_VDDATA);
        return false;
    }
    // The length is in seconds. With 0 the replay ends as soon as the messages have run out.
    all_tm = qMax(0, TZQGoRecdUtils::get_RecTmVal(rec_data));
    return Start_rec();
}

void TZQLessonPlayback::Load_LocalRecData() {
    platform::FileDialog::Request ask;
    ask.kind = platform::FileDialog::Kind::Open;
    ask.folder = m_main.get_ProgramFolder() + QStringLiteral("self/");
    const QString ext = QString::fromLatin1(TZQGoRecdUtils::get_FileDefaultExt(m_rectype));
    ask.filter = QStringLiteral("rec file (*.") + ext + QLatin1Char(')');
    ask.parent = qobject_cast<QWidget*>(parent());
    // The object may be destroyed while the dialog is open, so the pointer is tested before any
    // member is used. A cancelled dialog leaves a running replay alone.
    const QPointer<TZQLessonPlayback> self(this);
    const QString path = platform::FileDialog::ask(ask);
    if (!self || path.isEmpty())
        return;
    Stop_rec();
    QFile file(path);
    // The size is tested first, so a file above MaxRecordImage is not read into memory.
    if (file.size() > TZQGoRecdUtils::MaxRecordImage || !file.open(QIODevice::ReadOnly)) {
        show_Box(m_main.LANG_DIC->ERR_VDDATA);
        return;
    }
    Load_RecData(file.readAll());
}

void TZQLessonPlayback::clear_msglist() {
    msg_list.clear();
    ac_idx = 0;
    tm_idx = -1;
}

// A record without messages is refused even if it holds sound, and OnStarted is then not called.
bool TZQLessonPlayback::Start_rec() {
    clear_msglist();
    clear_Page();
    sd_data = TZQGoRecdUtils::get_SoundData(rec_data);
    msg_list = TZQGoRecdUtils::get_MSGData(rec_data);
    if (msg_list.isEmpty()) {
        show_Box(QStringLiteral("rec data error"));
        return false;
    }
    RecPlay_RePlay();
    return true;
}

// Starts from the top whether the replay was running, paused or ended, since the message list is
// kept after a stop.
void TZQLessonPlayback::RecPlay_RePlay() {
    if (msg_list.isEmpty())
        return;
    clear_Page();
    ACWave_Out->Close();
    Timer_Rec.stop();
    // The list is emptied before the first message is applied, as that message may already add a
    // diagram.
    List_ShowDgm.del_AllDgm();
    // The first message is applied at once, whatever its mark, so the clock goes on with index 1.
    DoAction_ByMsg(msg_list.first());
    ac_idx = 1;
    tm_idx = -1;
    // A recording without sound has nothing for the device.
    if (!sd_data.isEmpty()) {
        ACWave_Out->open_OrTellNoDevice([this] {
            // The exchange returns the old flag, so the notice appears once and later replays stay
            // quiet.
            if (std::exchange(m_toldNoDevice, true))
                return;
            append_Html(TZQPlatformNotices::no_SoundDeviceHtml(*m_main.LANG_DIC));
        });
        ACWave_Out->PlayBack(sd_data.constData(), int(sd_data.size()));
    }
    m_playing = true;
    m_paused = false;
    const int volume = ACWave_Out->is_Open() ? ACWave_Out->get_NowWOutValue() : -1;
    if (OnStarted)
        OnStarted(all_tm, volume);
    if (OnPlayLook)
        OnPlayLook(true);
    // The clock's zero is taken last, so time spent in the first message and the callbacks does
    // not count as played units.
    start_Clock();
    Timer_Rec.start();
}

void TZQLessonPlayback::Stop_rec() {
    Timer_Rec.stop();
    ACWave_Out->Close();
    m_playing = false;
    m_paused = false;
    if (OnStopped)
        OnStopped();
}

void TZQLessonPlayback::RecPlay_inChange() {
    if (m_paused) {
        // The length of the pause is added once, on continuing. Until then get_ClockUnits stands
        // at m_pausedAt.
        m_pausedTotal += NowMs() - m_pausedAt;
        if (ACWave_Out->is_Open())
            ACWave_Out->PlayContinue();
        m_paused = false;
        Timer_Rec.start();
        if (OnPlayLook)
            OnPlayLook(true);
    } else if (m_playing) {
        m_pausedAt = NowMs();
        if (ACWave_Out->is_Open())
            ACWave_Out->PlayPause();
        m_paused = true;
        Timer_Rec.stop();
        if (OnPlayLook)
            OnPlayLook(false);
    }
}

void TZQLessonPlayback::set_Volume(int percent) {
    if (ACWave_Out->is_Open())
        ACWave_Out->set_NowWOutValue(percent);
}

// The clock.

void TZQLessonPlayback::start_Clock() {
    m_clockStart = NowMs();
    m_pausedAt = m_clockStart;
    m_pausedTotal = 0;
}

// With a start at 1000 ms and a pause from 4000 to 6500, m_pausedTotal is 2500, so at 7000 the
// result is (7000 - 1000 - 2500) / 100 = 35 units.
qint64 TZQLessonPlayback::get_ClockUnits() const {
    const qint64 now = m_paused ? m_pausedAt : NowMs();
    return qMax<qint64>(0, now - m_clockStart - m_pausedTotal) / TickMs;
}

// If tm_idx is 39 and 42 units are due, units 40, 41 and 42 are stepped in turn and OnClock gets 4
// seconds. The timer is tested before each step because a message's action may stop the replay.
void TZQLessonPlayback::Action_Play() {
    const qint64 due = get_ClockUnits();
    // Every unit once, even when the timer came late.
    while (Timer_Rec.isActive() && tm_idx < due)
        if (!step_Unit())
            break;
    if (OnClock)
        OnClock(qMax(0, tm_idx) / 10);
}

bool TZQLessonPlayback::step_Unit() {
    ++tm_idx;
    const auto at_End = [this] { return ac_idx >= msg_list.size(); };
    const auto mark_Of = [this](int at) {
        const auto& type = msg_list[at].MSG_Type;
        // A message without a type gets -1, which lies behind every unit stepped, so it is
        // skipped.
        return type ? type->get_Value() : -1;
    };
    if (at_End()) {
        Action_Stop();
        return Timer_Rec.isActive();
    }
    // A mark behind the clock is out of order: never applied.
    while (!at_End() && mark_Of(ac_idx) < tm_idx)
        ++ac_idx;
    // Messages sharing one mark are applied together in recorded order; a mark of 25 falls due
    // about 2.5 seconds after the start.
    while (!at_End() && mark_Of(ac_idx) == tm_idx) {
        DoAction_ByMsg(msg_list[ac_idx]);
        ++ac_idx;
    }
    if (at_End())
        Action_Stop();
    return Timer_Rec.isActive();
}

// Runs once the messages are used up, but the clock goes on to the full length: with all_tm at 60
// the timer stops at unit 600, since 599 / 10 is still 59.
void TZQLessonPlayback::Action_Stop() {
    if (tm_idx / 10 >= all_tm)
        Timer_Rec.stop();
}

// Codes the game's table lacks are ignored. Catching here keeps one bad body from ending the
// replay or throwing into the Qt event loop, though what a handler did before it threw remains.
void TZQLessonPlayback::DoAction_ByMsg(const TZQGONETSERMessage& msg) {
    const auto action = m_table.constFind(msg.get_Head_Operation());
    if (action == m_table.constEnd())
        return;
    try {
        (*action)(TZQGONETBodyReader(msg.MSG_Body));
    } catch (const std::exception&) {
        // A body of the wrong shape: this message is skipped.
    }
}
