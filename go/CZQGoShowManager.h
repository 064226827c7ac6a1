#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/qnamespace.h>

#include <functional>
#include <memory>

class QLabel;
class QObject;
class QPainter;
class QWidget;
class TZQGoBoard;
class TZQGoResourceMIX;
class TZQGoShowLayerCtrl;
class TZQGoSGFInfo;
class TZQGoStone;
struct Stone_Mark;
struct ZQMornaSmcDgm_Info;

// Joins one Go board model to one set of drawing layers on a parent widget:
// mouse pixels to points, moves played on the model and repainted point by
// point, last-move marks, stone sounds, handicap stones and the territory
// estimate. Every Go board manager derives from it.
//
// Derived managers hook the coordinate layer's mouse events (Ctrl_Show->
// ctl_codlayer) themselves and keep Is_BlackTurn and mouse_X/mouse_Y in step.
// The display operations are virtual; set_Resize, draw_boardcod and
// reset_GoImg end with to_Repaint, which rebuilds the screen from the model,
// so a derived manager overrides to_Repaint to add what it shows besides.
// The parent's resizes reach set_Resize by themselves.
class TZQGoShowManager {
public:
    TZQGoShowManager(QWidget* owner, TZQGoResourceMIX* resmix, int goroad,
                     bool smallboard = false);
    virtual ~TZQGoShowManager();
    TZQGoShowManager(const TZQGoShowManager&) = delete;
    TZQGoShowManager& operator=(const TZQGoShowManager&) = delete;

    // 1 when played, -1 when the model refuses the move (nothing changes).
    int game_StepOne(int posx, int posy, int stcol);
    // A new, empty board of that size.
    void game_resetRoad(int gamroad);
    virtual void draw_boardcod();
    virtual void reset_GoImg(TZQGoResourceMIX* resmix);
    virtual void set_Resize();
    // Cycles the move-number display 0, 1, 2, 0.
    virtual void to_paintNum();
    // Rebuilds stones, numbers and a shown estimate from the model.
    virtual void to_Repaint();
    int get_NowStoneIndex() const;

    // The estimate [A, B, C, D, E, F]: live black and white stones, black's
    // and white's scores, dead black and white stones. Empty, with nothing
    // shown, when the judging engine cannot give one.
    QList<int> orbit_calc();
    void draw_orbit();
    void orbit_cancel();
    // Handicap stones on the board's own star lines.
    void game_setYieldStone(int i);
    // The territory layer drawn again from the model's counting area codes.
    void show_DeadCalc();

    void PlaySoundOfGo();
    void PlaySoundOfPass();
    void PlaySoundOfEatOne();
    void PlaySoundOfEatMore();

    // A try move's last-move mark or number; nothing outside try moves.
    void to_DrawLastMark(int px, int py, int stcol, int index, bool isnormcolor);
    // The mouse-up of the coordinate layer: the hint goes.
    void ShowCtrl_MNGMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int);

    QWidget* ctl_parent = nullptr;
    int mouse_X = -1;
    int mouse_Y = -1;
    std::unique_ptr<TZQGoBoard> Logic_Board;
    std::unique_ptr<TZQGoShowLayerCtrl> Ctrl_Show;
    TZQGoResourceMIX* Resource_Mix = nullptr;
    bool Is_SoundPlay = true;
    int Mark_Last = 0;
    bool Is_BlackTurn = true;
    QPointer<QLabel> Label_Hint;
    int Go_Road = 19;
    int Now_Mod = -1;
    QList<int> BK_Oribt;
    bool IsOrbit_Judge = false;
    bool Is_MouseCrt = true;
    int Room_ID = 0;

protected:
    // Moves of a five-step jump.
    static constexpr int StepsOfFive = 5;
    // A five-step jump forward: step runs five times and only the fifth may sound.
    void step_FiveSoundingLast(const std::function<void()>& step);
    // The point under a position of the coordinate layer, or (-1, -1).
    QPoint get_BoardPoint(int X, int Y) const;
    void draw_StoneWithShadow(int posx, int posy, int stcol);
    void clear_StoneWithShadow(int posx, int posy);
    void add_BoardStone(int posx, int posy, int st_color);
    void add_YieldStone(int posx, int posy);
    void crt_HintLabel();
    void paint_CodLayer(QPainter& painter);

    // The mouse-position indicator: drop it, or move it to a point.
    void forget_MousePoint();
    void follow_MousePoint(QPoint point);
    // The board's cursors: the default one and the main window's black,
    // white and no-move cursors, by the main window's numbers.
    static constexpr int CursorDefault = 0;
    static constexpr int CursorBlack = 3;
    static constexpr int CursorWhite = 4;
    static constexpr int CursorNoMove = 5;
    void set_BoardCursor(int cursorid);
    // The mouse over a point during play: on an empty point the stone to play
    // follows it, anywhere else the no-move cursor shows and nothing follows.
    void show_MoveCursor(QPoint point);

    // Steps shared by the managers that take back, pass, count and try moves.
    // The takeback display: the move taken back cleared, its captures back,
    // the new last move marked (under all numbers only when asked). False
    // when there was nothing to take back.
    bool show_TakeBack(bool markUnderAllNumbers);
    // A pass of stcol; the mark of the move before goes unless all numbers show.
    void pass_AndUnmark(int stcol);
    // A player's pass that another board reports: the other side moves next.
    // A colour of no player is dropped.
    void follow_PlayerPass(int stcol);
    // What a shared mark's result r of the model changes on the territory layer.
    void draw_SharedMark(int posx, int posy, int r);
    // Try moves numbered 1 to tryCount over the last history entries, or the
    // last-move mark, as Mark_Last says.
    void draw_TryNumbers(int tryCount);
    // The try stone numbered `number` just played: its mark or number, and the
    // move before it numbered or unmarked to match.
    void mark_TryStone(int posx, int posy, int stcol, int number);
    // The last-move mark under Mark_Last 0, else the number.
    void draw_LastMarkOrNumber(int posx, int posy, int stcol, int number, bool isnormcolor);
    // Mark_Last to the next of its three displays.
    void step_MarkLast();
    // Counting starts on the model and the territory layer (a click anywhere
    // in a cell counts), or ends and the layer is cleared.
    void start_Counting();
    void end_Counting();
    // The numbers drawn again for the Mark_Last in force.
    void redraw_Numbers();
    // The hint label beside mouse pixel (X, Y), naming point p between the texts.
    void show_PointHint(QPoint p, int X, int Y, const QString& before, const QString& after);
    // The start of a mouse move over point p: off the board the no-move cursor
    // shows, nothing follows and the answer is false; on it a shown hint
    // follows the mouse.
    bool track_PointHint(QPoint p, int X, int Y, const QString& before, const QString& after);
    // The point of a press at (X, Y) left to the manager, or (-1, -1): off the
    // board, or a right press, which names the point in the hint.
    QPoint get_PressPoint(Qt::MouseButton Button, int X, int Y);

    // Steps shared by the managers that step through a record.
    // A record's setup stones drawn on the board, those off it left out.
    void place_SetupStones(const QList<TZQGoStone>& stones);
    // The try moves' numbers or the last-move mark, to the next display.
    void step_TryNumbers(int tryCount);
    // A record move on the model alone; one off the board is a pass.
    void place_RecordMove(const TZQGoStone& st);
    // A record move played and shown; one off the board is a pass.
    void show_RecordMove(TZQGoStone st);
    // A new board of gmroad lines and an empty record of it with ydsize
    // handicap stones; true when the handicap stones were placed.
    bool reset_RecordBoard(TZQGoSGFInfo& record, int gmroad, int ydsize);
    // The try stone col at (x, y) played, numbered ++tries and kept in added;
    // the turn passes unless the stone is added out of turn. False when refused.
    bool play_TryStone(int x, int y, int col, bool isadd, int& tries, QList<TZQGoStone>& added);
    // Who tries first: white after a black record move or after the setup
    // stones, else black; the record's numbers make way for the try numbers.
    void set_TryTurn(int recordIndex, bool setupShown);
    // Counting entered from the mode in force (kept in before), or left back
    // to it; false when already in (or out of) counting.
    bool enter_Counting(int& before);
    bool leave_Counting(int before);
    void play_StoneSound();
    // The record stepped on the model to move index num (next and back each
    // move index one step), then shown with a stone's sound.
    void step_RecordTo(const int& index, int num, const std::function<void()>& next,
                       const std::function<void()>& back);
    // The stones drawn again from the model; while counting the territory
    // too, and the answer is false: nothing else shows.
    bool repaint_BoardStones();
    // The edit mode mkmd taken during try moves (its first number or letter
    // made ready; numbers says whether number marks exist), else alternate moves.
    static void choose_EditMode(int mkmd, bool tryMoves, bool numbers, int& markMode,
                                QChar& nextMark);
    // A click on point p in edit mode markMode: a stone of the side to move
    // (turnColour), a black or white stone added out of turn, or a number
    // (true) or letter mark.
    struct EditClicks {
        std::function<void(int x, int y, int col, bool isadd)> stone;
        std::function<void(int x, int y, bool numbers)> mark;
    };
    static void click_EditMode(int markMode, QPoint p, int turnColour, const EditClicks& clicks);
    // The shared diagram of the logged-in user: the record's header, the
    // setup stones, the try moves and the letter marks.
    static ZQMornaSmcDgm_Info get_UserDiagram(const TZQGoSGFInfo& record,
                                              const QList<TZQGoStone>& setup,
                                              const QList<TZQGoStone>& tries,
                                              const QList<Stone_Mark>& marks);

private:
    void repaint_ShadowNeighbours(int posx, int posy);
    void mark_NewMove(int posx, int posy, int stcol, int number);
    void unmark_PreviousMove();
    void play_CaptureSound(int captured);
    void play_Sound(QByteArray TZQGoResourceMIX::*wave);

    std::unique_ptr<QObject> m_resizeWatcher;
};
