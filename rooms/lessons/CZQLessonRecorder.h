#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QLabel;
class QTimer;
class QWidget;
class TMainForm;
class TZQImgGdiBitBtn;

// The recording of a lesson in a room of any game: the sound sent while not
// paused and a time-marked message for every operation, saved as a lesson
// record file of the game when it stops. The clock counts 100 ms units of a
// monotonic clock with the pauses left out, so marks stay with the sound
// however late the timer runs; the timer only shows it and ends a recording
// at the cap. The room builds the messages; the recorder keeps and saves them.
class TZQLessonRecorder : public QObject {
public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;
    using Builder = std::function<QByteArray(qint32 tmmark)>;

    // rectype: the record file's game type (TZQGoRecdUtils::TypeGo ...).
    TZQLessonRecorder(TMainForm& main, QWidget* host, int rectype);
    ~TZQLessonRecorder() override;

    TZQImgGdiBitBtn* Btn_StartRec = nullptr;
    TZQImgGdiBitBtn* Btn_StopRec = nullptr;
    TZQImgGdiBitBtn* Btn_PauseRec = nullptr;
    QLabel* ShpLabel_RecTime = nullptr;
    QTimer* Timer_Rec = nullptr;

    bool is_inrecing = false;
    bool is_inpause = false;
    QByteArray rec_sdbts;
    QByteArray rec_acbts;
    qint32 tm_mark = 0;
    // The save dialog's filter caption, before "(*.ext)".
    QString File_Caption;

    // The message that describes the board when a recording starts.
    std::function<QByteArray()> OnFirstMessage;

    // Whether the own user may record; the start button follows it while idle.
    void set_CanRec(bool canrec);
    void start_Rec();
    // Shows the pause note; the recording stands still until it is closed.
    void pause_Rec();
    // Ends the recording and offers the save dialog; cancelling discards it.
    void stop_RecAndSave();
    void Timer_RecTimer();

    // A second of sound: kept while recording and not paused.
    void add_Sound(QByteArrayView block);
    // Appends the message built with the current mark, while recording.
    void add_Message(const Builder& build);

    // Tests step the clock; the default is the machine's monotonic clock.
    void set_Clock(Clock clock);

private:
    qint32 get_NowMark() const;
    void show_Clock();
    void set_IdleButtons();
    void save_Record(const QByteArray& sound, const QByteArray& messages, qint32 seconds);

    TMainForm& m_main;
    int m_recType;
    bool m_canRec = false;
    Clock m_clock;
    QElapsedTimer m_machineClock;
    // Clock time of the start, and paused time since, in ms.
    qint64 m_startedAt = 0;
    qint64 m_pausedFor = 0;
};
