#pragma once

#include "chess/lessons/CZQChessRecordBoardMng.h"

#include <QtCore/QList>
#include <QtCore/QString>

struct ZQMornaSmcDgm_Info;

// The board of a record under study, for both games: the record stepped
// forwards and backwards, a study of own moves and letter marks from any
// position, and a position set up piece by piece from which a study can start.
// It talks to nobody; its owner reads the mode, the record and its position,
// chooses what clicks place, and asks for the study as a shared diagram.
// Stored points are board points; clicks and drawing use screen squares.
template <TZQChessKind Kind> class TZQChessQPStudyMng : public TZQChessRecordBoardMng<Kind> {
public:
    using Record = TZQChessRecordBoardMng<Kind>;
    using typename Record::Base;
    using typename Record::Game;
    using typename Record::Mark;
    using typename Record::Move;
    using typename Record::QiPu;
    using typename Record::Stone;
    static constexpr bool IsIChs = Game::IsIChs;
    enum Mode { ModeNone = -1, ModeRecord = 1, ModeStudy = 2, ModeSetup = 3 };

    TZQChessQPStudyMng(QWidget* Owner, TZQGoResourceMIX* resmix);

    // Loading; a text or file that is no record of this game changes nothing.
    bool Load_QPFile(const QString& filename);
    bool Load_QPString(const QString& qpstr);
    bool Load_QPScmDmInfo(const ZQMornaSmcDgm_Info& scminfo);

    bool doqp_goNext();
    bool doqp_goNext5();
    bool doqp_goEnd();
    bool doqp_goPres();
    bool doqp_goPres5();
    bool doqp_goStart();
    bool do_BeginStudy();
    bool do_EndStudy();

    void clear_Board();
    void clear_AddMark();
    // The study as a shared diagram of the own user: the position it began
    // from as set-up, its moves and its letter marks.
    ZQMornaSmcDgm_Info get_NowScmDgm() const;
    void to_PaintAddMark() override;
    void set_FirstDown(bool firstdown);
    bool get_FirstDown() const { return this->is_FirstDown; }

    void ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y);
    void ShowCtrl_MouseMove(int x, int y);
    void ShowCtrl_MouseLeave();

private:
    bool past_RecordEnd() const { return this->Index_QPStep > this->record_Count() - 1; }
    void reset_ToRecordStart();
    void show_Position();
    void clear_StatusMarks();
    bool add_LetterMark(const TPoint& at);
    bool add_SetupPiece(const TPoint& at);
    bool setup_BackOne();
    void study_Click(const TPoint& screen, const TPoint& at);
    void study_Move(const TPoint& at);
    void show_MoveNotice(int result) const;
    void show_Notice(QString TZQGOLangDic::*text) const;
};

using TZQICQPStudyMng = TZQChessQPStudyMng<TZQChessKind::International>;
using TZQCCQPStudyMng = TZQChessQPStudyMng<TZQChessKind::Chinese>;

extern template class TZQChessQPStudyMng<TZQChessKind::Chinese>;
extern template class TZQChessQPStudyMng<TZQChessKind::International>;
