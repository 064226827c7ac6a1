#pragma once

#include "go/CZQGoShowManager.h"
#include "go/CZQGoStone.h"
#include "go/ZQGoRecords.h"

#include <QtCore/QChar>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class TZQGoSGFInfo;
struct ZQMornaSmcDgm_Info;

// The board of the study window: a record stepped through, try moves with
// added stones and letter marks, counting of the shown position with dead
// and shared marks, and the try moves packed as a shared diagram. It sends
// nothing; the window does the talking.
class TZQGoLookOnStudyMng : public TZQGoShowManager {
public:
    TZQGoLookOnStudyMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);
    ~TZQGoLookOnStudyMng() override;

    // Loading; each shows the record at its last move. False when the file
    // is missing, unreadable, too short or too large, or no record.
    bool load_SGFFile(const QString& filname);
    // False when the text is no record (it is shown as far as it was read).
    bool ini_StonesInfo(const QString& sgfstring);
    void ini_StonesInfo(const TZQGoSGFInfo& sgfobj);
    void ini_StonesInfo(const ZQMornaSmcDgm_Info& scminfo);
    void ini_StonesInfo(int gmroad, const QList<TZQGoStone>& addsts,
                        const QList<TZQGoStone>& stids, const QList<Stone_Mark>& addmks);
    void ini_StonesInfo(int gmroad, int sgfhate, const QList<TZQGoStone>& addsts,
                        const QList<TZQGoStone>& stids, const QList<Stone_Mark>& addmks);
    void ini_StonesInfo(int gmroad, int ydsize, const QList<TZQGoStone>& stids);

    // Record navigation.
    void go_Next();
    void go_Next5();
    void go_Pres();
    void go_Pres5();
    void go_Start();
    void go_End();
    void go_ToNum(int num);
    void go_LogicNext();
    void go_LogicPres();
    void go_PassOne(int stcol);

    // Try moves.
    void set_ToStudyPlay();
    void set_ToStudyOnly();
    void set_MarkMode(int mkmd);
    void to_ClearAddMks();

    // Counting; marks answer 1 when taken, -1 when refused.
    void set_ModeSingleCalc();
    void set_ModeSingleCalcCanCel();
    int game_markDead(int x, int y);
    int game_markDBLive(int x, int y);
    // [A, T, B, W, TB, TW] as the play manager counts, the handicap taken
    // from the record.
    QList<float> game_calcResult() const;

    void game_Regret();

    // Display.
    void to_paintNum() override;
    void to_RepaintNum();
    void to_Repaint() override;

    // The shown try moves as a shared diagram of the logged-in user.
    ZQMornaSmcDgm_Info get_NowScmDgm() const;

    // Mouse events of the coordinate layer.
    void ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowCtrl_MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);

    QList<Stone_Mark> St_Marks;
    QList<TZQGoStone> St_AddStones;
    QList<TZQGoStone> St_BoardStones;
    int temp_mod = -1;
    std::unique_ptr<TZQGoSGFInfo> SGF_Info;
    int Yd_index = 0;
    int St_Index = 0;
    int Play_Index = 0;
    int Mark_Mode = 20;
    QChar Char_Add;

private:
    void add_StudyStone(int x, int y, bool isadd, int col);
    void add_ChrtMark(int x, int y);
    void clear_AddStones();
    void clear_BoardStones();
    void clear_RecMarks();
    void draw_AddMarks();

    void show_LoadedRecord();
    void put_SetupStones();
    bool has_SetupToPlace() const;
    int get_RecordMoves() const;
    bool is_AtLastMove() const;
};
