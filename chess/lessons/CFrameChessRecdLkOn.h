#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "chess/lessons/CZQChessSclLkOnMng.h"
#include "client/CZQSoloRoomFrame.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "rooms/lessons/CZQLessonPlayerControls.h"

#include <QtCore/QString>

#include <memory>

class QMenu;
class QPlainTextEdit;
class TMainForm;
class TZQImgGdiBitBtn;
class TZQLessonPlayback;
struct TZQRoomMakers;

// The chess recorded-lesson player of either game (room -300 / -200): the
// student board repeats the teacher's recorded operations over the lesson
// playback engine with this game's table of record codes, beside the record
// information, the information page and the playback controls. Recordings
// come from the server's list dialog of the game or from a local file.
template <TZQChessKind Kind>
class TFrameChessRecdLkOn : public TZQSoloRoomFrame,
                            public TZQChessRecdLkOnReceiver,
                            public TZQLessonPlayerWidgets {
public:
    using Mng = TZQChessSclLkOnMng<Kind>;
    static constexpr bool IsIChs = Kind == TZQChessKind::International;
    static constexpr int RoomNumber =
        IsIChs ? LocalRoomLessonPlayerIChs : LocalRoomLessonPlayerCChs;
    static constexpr int RoomType = IsIChs ? RoomTypeLessonPlayerIChs : RoomTypeLessonPlayerCChs;
    // Record codes: INI is Base, the others follow in the file format's order.
    static constexpr int CodeBase = IsIChs ? 2000 : 1000;
    static constexpr qsizetype MaxRecordChars = 1024 * 1024;

    explicit TFrameChessRecdLkOn(TMainForm& main);
    ~TFrameChessRecdLkOn() override;
    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void reset_WebFont() override;
    int get_RoomType() override { return RoomType; }
    int get_ChessType() override { return int(Kind); }
    void exit_Room() override;
    void set_StoneSoundAffect(bool issd) override;
    QString get_FrameTitleInfo() override;

    // The chess bean's recording.
    void Load_RecData(const QByteArray& vddata) override;

    // Offers the server's list or a local file.
    void Btn_LoadRecClick();
    // Shows this game's list dialog, created on first use.
    void show_RcdListDlg();
    void show_QPInfo();
    void show_ScmDgmDlg(const ZQMornaSmcDgm_Info& dgminfo);

    Mng& get_Board() const { return *Mng_Scl; }
    TZQLessonPlayback& get_Playback() const { return *Playback; }

    TZQLessonPlayback* Playback = nullptr;
    QWidget* Panel_LeftBase = nullptr;
    QWidget* Panel_RightBase = nullptr;
    QPlainTextEdit* Memo_QPInfo = nullptr;
    TZQImgGdiBitBtn* Btn_LoadRec = nullptr;
    TZQImgGdiBitBtn *Btn_RStudy = nullptr, *Btn_RMenu = nullptr, *Btn_RExtRoom = nullptr;
    // Btn_LoadRec's choice: the server's list or a local file.
    QMenu* PopMenu_LoadRec = nullptr;

private:
    void build_Info(QWidget* host);
    void build_Controls(QWidget* host);
    void build_Buttons(QWidget* host);
    void connect_Playback();
    void open_Study();

    TMainForm& m_main;
    std::unique_ptr<Mng> Mng_Scl;
    std::unique_ptr<TZQLessonPlayerControls> m_controls;
};

using TFmICHSRecdLkOn = TFrameChessRecdLkOn<TZQChessKind::International>;
using TFmCCHSRecdLkOn = TFrameChessRecdLkOn<TZQChessKind::Chinese>;

extern template class TFrameChessRecdLkOn<TZQChessKind::Chinese>;
extern template class TFrameChessRecdLkOn<TZQChessKind::International>;
