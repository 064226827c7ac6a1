#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "chess/lessons/CFrameChessLessonBoardRoom.h"
#include "chess/lessons/CZQChessSclLkOnMng.h"

#include <memory>

class QLabel;
class QSlider;
struct TZQRoomMakers;

// The student's tab of a chess lesson (room type 4) in either game: a board
// that repeats the teacher's operations, the teacher's name and voice with
// its volume, and what every lesson room has. The main window's sound output
// is opened here while the teacher is present and the room has voice, and
// closed again when the room goes.
template <TZQChessKind Kind>
class TFrameChessSclLkOnRm : public TFrameChessLessonBoardRoom<Kind>,
                             public TZQChessSclLkOnRoomReceiver<Kind> {
public:
    ZQ_CHESS_RECEIVER_TYPES
    using Mng = TZQChessSclLkOnMng<Kind>;
    // The longest record text a lesson operation may carry.
    static constexpr qsizetype MaxRecordChars = 1024 * 1024;

    explicit TFrameChessSclLkOnRm(TMainForm& main);
    ~TFrameChessSclLkOnRm() override;
    static void register_Maker(TZQRoomMakers& makers, TMainForm& main);

    void del_user(const QString& userid) override;

    ZQ_CHESS_LECTURE_CALLS(ZQ_CHESS_LESSON_OVERRIDE)
    ZQ_CHESS_STUDENT_ROOM_CALLS(ZQ_CHESS_LESSON_OVERRIDE)

    Mng& get_Board() const { return *Mng_LookOn; }
    // The teacher is in the room and known to the hall: the label names him.
    bool is_TeacherHere() const;
    bool is_Sound() const { return Is_Sound; }

    QLabel* Label_UsRmOwner = nullptr;
    QLabel* Image_IsSound = nullptr;
    QSlider* TrackBar_SDVolume = nullptr;
    // The teacher's id, kept while he is away so that his return is known.
    QString USID_RMOWNER;

protected:
    using TFrameChessLessonRoom::Kit;
    using TFrameChessLessonRoom::m_main;
    void before_Exit() override;
    typename TFrameChessLessonBoardRoom<Kind>::Board* get_LessonBoard() const override {
        return Mng_LookOn.get();
    }

private:
    void build_Header();
    void show_Teacher();
    // The sound output follows the room's voice and the teacher's presence.
    void follow_Sound();
    void close_SoundOut();
    void show_LoadedRecord();

    std::unique_ptr<Mng> Mng_LookOn;
    bool Is_Sound = false;
    bool m_openedOut = false;
    bool hears_Voice() const;

    // The hall knows the listed teacher, and he has not left since.
    bool m_ownerKnown = false;
    // The entry message said the teacher is in the room.
    bool m_ownerWorking = false;
};

using TFrameICHSSclLkOnRm = TFrameChessSclLkOnRm<TZQChessKind::International>;
using TFrameCCHSSclLkOnRm = TFrameChessSclLkOnRm<TZQChessKind::Chinese>;

extern template class TFrameChessSclLkOnRm<TZQChessKind::Chinese>;
extern template class TFrameChessSclLkOnRm<TZQChessKind::International>;
