#pragma once

#include "chess/lessons/CFrameChessLessonRoom.h"
#include "chess/lessons/CZQChessSCLMng.h"
#include "chess/play/CZQChessRoomReceivers.h"

#include <QtCore/QByteArray>

#include <memory>

class QLabel;
class QMenu;
class TZQLessonRecorder;
class TZQLessonVoiceSender;
struct TZQRoomMakers;

// The teacher's tab of a chess lesson (room type 1) in either game: the
// lesson board with its set-up, mark, record and study tools, whose every
// operation reaches the students through the board's manager, the
// microphone while the room has voice, the lesson recording, and what every
// lesson room has.
template <TZQChessKind Kind>
class TFrameChessSCLRm : public TFrameChessLessonRoom, public TZQChessSclRoomReceiver<Kind> {
public:
    using Mng = TZQChessSCLMng<Kind>;
    using Stone = typename Mng::Stone;
    // Levels of the room's game from which a lesson may be recorded.
    static constexpr int RecordingLevel = 14;

    explicit TFrameChessSCLRm(TMainForm& main);
    ~TFrameChessSCLRm() override;
    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void set_StoneSoundAffect(bool issd) override;
    void set_RoomNum(int roomnum) override;

    ZQ_CHESS_LECTURE_CALLS(ZQ_CHESS_LESSON_OVERRIDE)
    ZQ_CHESS_SCHOOL_ROOM_CALLS(ZQ_CHESS_LESSON_OVERRIDE)

    // The tool bar's operations, each announced and, while recording, recorded.
    void Btn_AddModeClick();
    void choose_Piece(int colour, int type);
    void Btn_AddMarkClick();
    void Btn_ClearMarkClick();
    void Btn_NewBoardClick();
    void Btn_ClearBoardClick();
    void Btn_StudyClick();
    void Btn_RestoreClick();
    void dotrs_LoadLocalQP();
    // The main window's server record list of the game, bound to this room.
    void dotrs_ServerQP();
    // Whether the own user may record a lesson in this game.
    bool user_CanRec() const;
    // The recording's first message: the board as a student entering now gets it.
    QByteArray crt_FirstRecMessage() const;

    Mng& get_Board() const { return *Mng_SCL; }
    TZQLessonVoiceSender* Voice_Sender = nullptr;
    TZQLessonRecorder* Rec_Lesson = nullptr;
    bool Is_Sound = false;

    QLabel* Image_IsSound = nullptr;
    QWidget* Panel_Bottom = nullptr;
    TZQImgGdiBitBtn *Btn_goStart = nullptr, *Btn_goPres5 = nullptr, *Btn_goPres = nullptr,
                    *Btn_goNext = nullptr, *Btn_goNext5 = nullptr, *Btn_goEnd = nullptr;
    TZQImgGdiBitBtn *Btn_AddMode = nullptr, *Btn_AddPiece = nullptr, *Btn_AddMark = nullptr,
                    *Btn_ClearMark = nullptr, *Btn_NewBoard = nullptr, *Btn_ClearBoard = nullptr,
                    *Btn_Study = nullptr, *Btn_Restore = nullptr, *Btn_LoadQP = nullptr;
    QMenu* PopMn_Pieces = nullptr;
    QMenu* PopMn_GetQP = nullptr;
    QAction* Mnu_LocalQP = nullptr;
    QAction* Mnu_ServerQP = nullptr;

protected:
    // Leaving with a recording running stops it and offers to save it first.
    void before_Exit() override;
    void resize_Board() override {
        if (Mng_SCL)
            Mng_SCL->to_ResizeBdSize();
    }
    QString get_StudyRecord() const override { return Mng_SCL->get_NowStdyDlgQPString(); }

private:
    void build_Tools();
    void build_Menus();
    void connect_Navigation();
    void rec_LoadedRecord();
    void set_BtnStateByMode();

    std::unique_ptr<Mng> Mng_SCL;
};

using TFrameICHSSCLRm = TFrameChessSCLRm<TZQChessKind::International>;
using TFrameCCHSSCLRm = TFrameChessSCLRm<TZQChessKind::Chinese>;

extern template class TFrameChessSCLRm<TZQChessKind::Chinese>;
extern template class TFrameChessSCLRm<TZQChessKind::International>;
