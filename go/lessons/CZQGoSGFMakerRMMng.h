#pragma once

#include "go/lessons/CZQGoLessonBoardMng.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

// The record maker's board: a free board for laying out diagrams, a loaded
// record to step through, and try moves over it. Nothing is sent anywhere;
// the room saves what the board hands it. Navigation results: 1 when the
// board changed, else 0.
class TZQGoSGFMakerRMMng : public TZQGoLessonBoardMng {
public:
    TZQGoSGFMakerRMMng(QWidget* owner, TZQGoResourceMIX* resmix, int goroad);

    void set_MarkMode(int mkmd);
    void set_IsBlackFirst(bool bkfirst);
    // 0 when there was no mark; a mark mode then starts again at its first character.
    int clear_Marks(bool ntsd);
    int clear_RMBoard(bool ntsd);
    // 1 when read, -1 (after the error box) when not.
    int load_SGFFile(const QString& filname);
    int load_SGFObject(const TZQGoSGFInfo* sgfobj);

    int go_Next(bool ntsd);
    int go_Next5();
    int go_Pres(bool ntsd);
    int go_Pres5();
    int go_Start(bool ntsd);
    int go_End();
    int go_ToNum(int num);
    int set_ToStudyPlay();
    int set_ToStudyOnly();

    // The record of what the board holds: the free board's position, the
    // loaded record as it stands, or the tried variation; null in other modes.
    std::unique_ptr<TZQGoSGFInfo> get_SaveSGFObj(const QString& infoname,
                                                 const QString& infores) const;
    QString get_SaveSGFString(const QString& infoname, const QString& infores) const;

    // A click placed a stone or a mark.
    std::function<void()> OnBoardEdited;

    void ShowCtrl_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ShowCtrl_MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);

private:
    void edit_Stone(int x, int y, int col, bool alternate) override;
    void edit_Mark(int x, int y) override;
    QChar get_FirstMarkChar() const;
    // Stones and marks may be placed: a try or the free board.
    bool is_Editing() const;
    std::unique_ptr<TZQGoSGFInfo> get_NewRecord(const QString& infoname,
                                                const QString& infores) const;
};
