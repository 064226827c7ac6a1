#pragma once

#include "protocol/CZQGONETBodyReader.h"
#include "protocol/CZQGONETSERMessage.h"
#include "protocol/CZQMornaLogicDef.h"
#include "shell/CDHTMLEvent.h"

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>

class QMenu;
class QWidget;
class TACMWaveOut;
class TMainForm;
namespace platform {
class HtmlPane;
}

// Replays a lesson record file of one game: the whole sound handed to the
// output at the start, and the recorded messages applied at their time marks
// as the replay clock passes them. The clock counts 100 ms units of a
// monotonic clock with pauses left out, so the board stays with the sound on
// a busy machine. What a message does is the game's: one dispatch table per
// game, by record code. The information page shows chat texts and diagram
// entries, and a clicked diagram is one the replay showed.
class TZQLessonPlayback : public QObject {
public:
    using Action = std::function<void(const TZQGONETBodyReader& body)>;
    // A handler throws (TZQGONETReadError or another std::exception) for a
    // body of the wrong shape; the message is then skipped.
    using DispatchTable = QHash<qint32, Action>;
    static constexpr int TickMs = 100;

    // rectype: the game's record type (1 Go, 2 Chinese chess, 3 chess).
    TZQLessonPlayback(TMainForm& main, QWidget* host, int rectype, DispatchTable table);
    ~TZQLessonPlayback() override;

    // Loading: a file image as the server or a file holds it. Shows
    // ERR_VDDATA for an image that is not of this game; false then.
    bool Load_RecData(const QByteArray& vddata);
    // Asks for a file in "self/" and loads it.
    void Load_LocalRecData();
    bool Start_rec();
    void Stop_rec();
    void RecPlay_RePlay();
    // Pauses or continues, clock and sound together.
    void RecPlay_inChange();
    void set_Volume(int percent);
    // One tick of the timer: every unit the clock passed since the last one.
    void Action_Play();
    void DoAction_ByMsg(const TZQGONETSERMessage& msg);

    // The information page.
    void clear_Page();
    void add_TxtMsg(const QString& text);
    void add_SmcDgm(const ZQMornaSmcDgm_Info& dgminfo);
    // A recorded diagram: [id, user id, record, marks, note, nickname, level].
    static ZQMornaSmcDgm_Info read_SmcDgm(const TZQGONETBodyReader& body);
    void reset_WebFont();

    bool is_Loaded() const { return !msg_list.isEmpty(); }
    bool is_Running() const { return Timer_Rec.isActive(); }
    bool is_Paused() const { return m_paused; }
    bool is_Playing() const { return m_playing; }
    int get_TmIdx() const { return tm_idx; }
    int get_AcIdx() const { return ac_idx; }
    int get_AllTm() const { return all_tm; }
    const QByteArray& get_SoundData() const { return sd_data; }

    platform::HtmlPane* WBS_ShTxt = nullptr;
    QMenu* PopMenu_WBOpe = nullptr;
    TACMWaveOut* ACWave_Out = nullptr;
    QTimer Timer_Rec;
    TZQmcDgmListMng List_ShowDgm;

    // The monotonic clock in milliseconds; tests step their own.
    std::function<qint64()> NowMs;
    // The room's parts of a load: before it (the list dialog goes) and after
    // a start (buttons, the total time, the device's volume or -1).
    std::function<void()> OnBeforeLoad;
    std::function<void(int allsec, int volume)> OnStarted;
    std::function<void(bool playing)> OnPlayLook;
    std::function<void(int seconds)> OnClock;
    std::function<void()> OnStopped;
    // A diagram entry clicked whose id the replay showed.
    std::function<void(const ZQMornaSmcDgm_Info& dgminfo)> OnDiagramClick;

private:
    void build_Page(QWidget* host);
    void hook_Page();
    void append_Html(const QString& html);
    // One unit of the clock: skips marks behind it, applies those at it;
    // false once the timer stopped.
    bool step_Unit();
    void Action_Stop();
    void clear_msglist();
    void start_Clock();
    qint64 get_ClockUnits() const;
    void show_Box(const QString& text);

    TMainForm& m_main;
    int m_rectype;
    DispatchTable m_table;
    QList<TZQGONETSERMessage> msg_list;
    QByteArray rec_data;
    QByteArray sd_data;
    int tm_idx = -1;
    int ac_idx = 0;
    int all_tm = 0;
    bool m_playing = false;
    bool m_paused = false;
    // The missing sound device has been told in the pane.
    bool m_toldNoDevice = false;
    qint64 m_clockStart = 0;
    qint64 m_pausedAt = 0;
    qint64 m_pausedTotal = 0;
    QElapsedTimer m_monotonic;
    TDHTMLEvent Hook_ScmDgmInfoRmOwner;
};
