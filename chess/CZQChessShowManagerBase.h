#pragma once

#include "chess/CZQChessViewKind.h"
#include "chess/CZQResizeFilter.h"
#include "platform/audio/WavePlayer.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <type_traits>

// The part both chess board managers share: the host, the owned board and
// painter, the orientation, the selection, the last move, the sound switch,
// the model-only replay and undo and the redraw after the host changes size.
// Derived is the game's manager, which supplies to_ResizeBdSize.
template <class Derived, TZQChessKind Kind> class TZQChessShowManagerBase {
public:
    using ViewKind = TZQChessViewKind<Kind>;
    using Board = typename ViewKind::Board;
    using Painter = typename ViewKind::Painter;
    using Move = typename ViewKind::Move;
    using Stone = typename ViewKind::Stone;
    static constexpr int CursorOnBoard = 3;
    static constexpr int CursorOffBoard = 5;

    TZQChessShowManagerBase(const TZQChessShowManagerBase&) = delete;
    TZQChessShowManagerBase& operator=(const TZQChessShowManagerBase&) = delete;

    int get_HisStoneMVCount() const { return int(the_board->play_history.count()); }
    int get_NowStoneIndex() const { return get_HisStoneMVCount(); }
    void reset_GoImg() { derived().to_ResizeBdSize(); }
    // A coalesced layout is still to come.
    bool is_LayoutPending() const { return m_resize && m_resize->is_LayoutPending(); }

    QWidget* ctl_parent = nullptr;
    TZQGoResourceMIX* Resource_Mix = nullptr;
    std::unique_ptr<Painter> paint_ctrl;
    std::unique_ptr<Board> the_board;
    int mouse_X = -1;
    int mouse_Y = -1;
    TPoint sel_pos{-1, -1};
    Move last_MovPos = make_Move(TPoint(-1, -1), TPoint(-1, -1));
    int Room_ID = 0;
    int Mng_Mode = -1;

protected:
    TZQChessShowManagerBase(QWidget* Owner, TZQGoResourceMIX* resmix, bool smallboard)
        : ctl_parent(Owner), Resource_Mix(resmix),
          paint_ctrl(std::make_unique<Painter>(Owner, resmix, smallboard)),
          the_board(std::make_unique<Board>()) {
        m_resize = new TZQResizeFilter(Owner, [this] { derived().to_ResizeBdSize(); });
    }
    ~TZQChessShowManagerBase() { delete m_resize.data(); }

    Derived& derived() { return static_cast<Derived&>(*this); }
    // A manager that draws more than the base after a re-layout takes the hook over.
    void set_ResizeHook(std::function<void()> onResize) {
        if (m_resize)
            m_resize->set_Hook(std::move(onResize));
    }
    // The board is laid out once after a burst of size changes, not on each.
    void set_LayoutCoalesced() {
        if (m_resize)
            m_resize->set_Coalesced(true);
    }
    // Presses and moves on the mark layer go to the manager's handlers, and so
    // does leaving it in international chess: the Chinese-chess board keeps
    // its hover when the mouse leaves.
    template <class Manager>
    void route_MarkMouse(Manager* manager,
                         std::type_identity_t<void (Manager::*)(Qt::MouseButton, int, int)> down,
                         std::type_identity_t<void (Manager::*)(int, int)> move,
                         std::type_identity_t<void (Manager::*)()> leave) {
        TZQBoardPaintBox* marks = paint_ctrl->layers.ctl_marks;
        if (!marks)
            return;
        marks->OnMouseDown = [manager, down](Qt::MouseButton button, Qt::KeyboardModifiers, int x,
                                             int y) { (manager->*down)(button, x, y); };
        marks->OnMouseMove = [manager, move](Qt::KeyboardModifiers, int x, int y) {
            (manager->*move)(x, y);
        };
        if constexpr (Kind == TZQChessKind::International)
            marks->OnMouseLeave = [manager, leave] { (manager->*leave)(); };
    }
    // The board point a click on the mark layer names, or (-1, -1): none
    // while a move is drawn or a check flashes, and none for the right button
    // of Chinese chess, which only names the point.
    TPoint click_ModelPoint(Qt::MouseButton button, int x, int y) {
        const TPoint none(-1, -1);
        if constexpr (Kind == TZQChessKind::International) {
            if (paint_ctrl->is_Moving() || derived().is_GentFlashing())
                return none;
        }
        const TPoint cell = derived().transClickPosToLogicPos(x, y);
        if (!Board::is_CorctPos(cell))
            return none;
        const TPoint model = to_Screen(cell);
        if constexpr (Kind == TZQChessKind::Chinese) {
            if (button == Qt::RightButton) {
                derived().show_CodHint(x, y, model);
                return none;
            }
        }
        return model;
    }
    // The piece on that point selected, with its targets where the game marks them.
    void select_ModelPiece(const TPoint& model) {
        if constexpr (Kind == TZQChessKind::International) {
            const TPoint cell = to_Screen(model);
            derived().do_selStone(cell.x(), cell.y());
        } else {
            sel_pos = model;
            derived().PlaySoundOfSel();
            derived().repaint_Mark();
        }
    }
    // The selected piece to that point on board and screen; promotion takes
    // the code chosen in the promotion dialog.
    int play_SelectedTo(const TPoint& target, int& promotion) {
        promotion = -1;
        if constexpr (Kind == TZQChessKind::International)
            return derived().dotrs_GoStoneSelf(make_Move(sel_pos, target), promotion);
        else
            return derived().go_Stone(sel_pos, target);
    }
    static Move make_Move(const TPoint& src, const TPoint& dst) {
        Move move;
        move.src_pos = src;
        move.dst_pos = dst;
        return move;
    }

    // A board point as a screen cell and back: the flip is its own inverse.
    TPoint to_Screen(const TPoint& p) const { return is_FirstDown ? p : ViewKind::flip(p); }
    TPoint to_Screen(int x, int y) const { return to_Screen(TPoint(x, y)); }
    bool has_LastMove() const { return Board::is_CorctPos(last_MovPos.src_pos); }
    void drop_Selection() { sel_pos = TPoint(-1, -1); }
    void reset_Hover() { mouse_X = mouse_Y = -1; }
    // The last move after an undo: the history's new last move, or none.
    void follow_History() {
        if (the_board->play_history.count() > 0)
            last_MovPos = the_board->play_history.stone_movs.last();
        else
            last_MovPos = make_Move(TPoint(-1, -1), TPoint(-1, -1));
    }
    void play_Wave(const QByteArray& wave) const {
        if (is_SoundOn)
            platform::WavePlayer::play(wave);
    }
    // The model's move alone; eaten takes what it captured where the game reports it.
    int model_Move(const TPoint& src, const TPoint& dst, Stone& eaten) {
        eaten = Stone{};
        int result;
        if constexpr (Kind == TZQChessKind::International)
            result = the_board->go_Stone(src, dst, eaten);
        else
            result = the_board->go_Stone(src, dst);
        if (result < 0)
            drop_Selection();
        else
            last_MovPos = make_Move(src, dst);
        return result;
    }
    // The model's undo alone; what was undone is reported for the screen.
    struct Undone {
        TPoint dst, src;
        Stone dead, moved;
        Stone rookCastled, rookHome;
    };
    bool model_Back(Undone& undone) {
        Move previous;
        bool ok;
        if constexpr (Kind == TZQChessKind::International)
            ok = the_board->go_OneBackSt(undone.dst, undone.src, undone.dead, undone.moved, previous,
                                         undone.rookCastled, undone.rookHome);
        else
            ok = the_board->go_OneBackSt(undone.dst, undone.src, undone.dead, undone.moved, previous);
        if (!ok)
            return false;
        drop_Selection();
        follow_History();
        return true;
    }

    bool is_FirstDown = true; // white or red at the bottom
    bool is_SoundOn = true;

private:
    QPointer<TZQResizeFilter> m_resize;
};
