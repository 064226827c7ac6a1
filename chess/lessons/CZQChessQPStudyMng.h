#pragma once

#include "chess/CZQChessMngKind.h"

#include <QtCore/QList>
#include <QtCore/QString>

struct ZQMornaSmcDgm_Info;

// The board of a record under study, for both games: the record stepped
// forwards and backwards, a study of own moves and letter marks from any
// position, and a position set up piece by piece from which a study can start.
// It talks to nobody; its owner reads the mode, the record and its position,
// chooses what clicks place, and asks for the study as a shared diagram.
// Stored points are board points; clicks and drawing use screen squares.
template <TZQChessKind Kind> class TZQChessQPStudyMng : public TZQChessMngKind<Kind>::Base {
public:
    using Game = TZQChessMngKind<Kind>;
    using Base = typename Game::Base;
    using QiPu = typename Game::QiPu;
    using Stone = typename Game::Stone;
    using Move = typename Game::Move;
    using Mark = typename Game::Mark;
    static constexpr bool IsIChs = Game::IsIChs;
    enum Mode { ModeNone = -1, ModeRecord = 1, ModeStudy = 2, ModeSetup = 3 };
    static constexpr int AddNothing = -1, AddPiece = 1, AddMark = 2;
    static constexpr int MaxLetterMarks = 26;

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
    bool set_AddToBoardStone(const Stone& st);
    // The study as a shared diagram of the own user: the position it began
    // from as set-up, its moves and its letter marks.
    ZQMornaSmcDgm_Info get_NowScmDgm() const;
    void to_PaintAddMark();
    void to_ResizeBdSize();
    void to_PaintBoardCod();
    void set_FirstDown(bool firstdown);
    bool get_FirstDown() const { return this->is_FirstDown; }

    void ShowCtrl_MouseDown(Qt::MouseButton button, int x, int y);
    void ShowCtrl_MouseMove(int x, int y);
    void ShowCtrl_MouseLeave();

    QList<Stone> St_BoardStones;
    QList<Move> St_AddMoves;
    QiPu Manul_Chs;
    int Index_QPStep = -1;
    int Index_StdStep = -1;
    QList<Mark> Add_Marks;
    int add_mode = AddNothing;
    Stone add_stone;

private:
    int record_Count() const { return int(Manul_Chs.stone_id.size()); }
    bool past_RecordEnd() const { return Index_QPStep > record_Count() - 1; }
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
    void draw_Marks(const QList<Mark>& marks);
};

using TZQICQPStudyMng = TZQChessQPStudyMng<TZQChessKind::International>;
using TZQCCQPStudyMng = TZQChessQPStudyMng<TZQChessKind::Chinese>;

extern template class TZQChessQPStudyMng<TZQChessKind::Chinese>;
extern template class TZQChessQPStudyMng<TZQChessKind::International>;
