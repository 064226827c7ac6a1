#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "chess/lessons/CFrameChessLessonBoardRoom.h"
#include "chess/lessons/CZQChessSCLMng.h"
#include "controls/CZQRecordStepButtons.h"

#include <QtCore/QByteArray>

#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class TZQReportListView;
class TZQLessonRecorder;
class TZQLessonVoiceSender;
struct TZQRoomMakers;

// The teacher's tab of a chess lesson (room type 1) in either game: the
// lesson board with its set-up, mark, record and study tools, whose every
// operation reaches the students through the board's manager, the
// microphone while the room has voice, the lesson recording, and what every
// lesson room has.
template <TZQChessKind Kind>
class TFrameChessSCLRm : public TFrameChessLessonBoardRoom<Kind>,
                         public TZQChessSclRoomReceiver<Kind>,
                         public TZQRecordStepButtons<> {
public:
    using Mng = TZQChessSCLMng<Kind>;
    using Stone = typename Mng::Stone;
    using TFrameChessLessonRoom::get_RoomNum;
    // Levels of the room's game from which a lesson may be recorded.
    static constexpr int RecordingLevel = 14;

    explicit TFrameChessSCLRm(TMainForm& main);
    ~TFrameChessSCLRm() override;
    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    void set_RoomNum(int roomnum) override;

    ZQ_CHESS_LECTURE_CALLS(ZQ_CHESS_LESSON_OVERRIDE)
    ZQ_CHESS_SCHOOL_ROOM_CALLS(ZQ_CHESS_LESSON_OVERRIDE)

    // The tool bar's operations, each announced and, while recording, recorded.
    void ChkBox_AddClick(bool checked);
    // A piece of the set-up menus: its type, colour and menu picture.
    void choose_Piece(int colour, int type, int picture = -1);
    void Btn_AddChtClick();
    void Btn_ClearMarkClick();
    void Btn_NewBoardClick();
    void Btn_ClearSGFClick();
    void Btn_StudyClick();
    void Btn_RestoreClick();
    void Btn_ShowToolsClick();
    void dotrs_LoadLocalQP();
    // The main window's server record list of the game, bound to this room.
    void dotrs_ServerQP();
    // The tool bar as the board's mode allows it.
    void set_AllButtonFalse();
    void set_ButtonOpe();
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
    QCheckBox* ChkBox_Add = nullptr;
    QLabel* Image_AddSt = nullptr;
    // The white (international chess) or red (Chinese chess) pieces' button.
    TZQImgGdiBitBtn *Btn_AddFirstStone = nullptr, *Btn_AddBlackStone = nullptr,
                    *Btn_AddCht = nullptr;
    TZQImgGdiBitBtn *Btn_ClearSGF = nullptr, *Btn_ClearMark = nullptr, *Btn_Study = nullptr,
                    *Btn_Restore = nullptr, *Btn_NewBoard = nullptr, *Btn_LoadSGF = nullptr;
    QMenu* PPMenu_AddFirstSt = nullptr;
    QMenu* PPMenu_AddBkSt = nullptr;
    QMenu* PopMn_GetSGF = nullptr;
    // The courseware list under the record description; this room offers none.
    TZQReportListView* ListView_SgfUn = nullptr;
    QAction* Mnu_LocalSGF = nullptr;
    QAction* Mnu_ServerSGF = nullptr;

protected:
    using TFrameChessLessonRoom::Kit;
    using TFrameChessLessonRoom::m_main;
    // Leaving with a recording running stops it and offers to save it first.
    void before_Exit() override;
    typename TFrameChessLessonBoardRoom<Kind>::Board* get_LessonBoard() const override {
        return Mng_SCL.get();
    }

private:
    void build_Tools();
    void build_Menus();
    void ini_ToolPictures();
    void connect_Navigation();
    void rec_LoadedRecord();
    void show_AddPicture(const QImage& picture);

    std::unique_ptr<Mng> Mng_SCL;
};

using TFrameICHSSCLRm = TFrameChessSCLRm<TZQChessKind::International>;
using TFrameCCHSSCLRm = TFrameChessSCLRm<TZQChessKind::Chinese>;

extern template class TFrameChessSCLRm<TZQChessKind::Chinese>;
extern template class TFrameChessSCLRm<TZQChessKind::International>;
