/*
 * Switches the territory estimate of a lesson board on and off. The board's IsOrbit_Judge flag
 * decides which way a toggle goes, and the dialog only displays what orbit_calc returned.
 */
#include "go/lessons/CZQLessonOrbitJudge.h"

#include "go/CDialogOrbitJudgeShow.h"
#include "go/CZQGoBoard.h"
#include "go/lessons/CZQGoLessonBoardMng.h"

#include <QtWidgets/QWidget>

void TZQLessonOrbitJudge::toggle(TZQGoLessonBoardMng& board, TDialogOrbitJudgeShow& dialog,
                                 QWidget& room) {
    if (board.IsOrbit_Judge) {
        // Closing the dialog takes the estimate away too.
        if (dialog.isVisible())
            dialog.reject();
        else
            close(board);
        return;
    }
    const QList<int> result = board.orbit_calc();
    // Entries 2 to 5 are read below, so a shorter result opens no dialog.
    if (result.size() < 6)
        return;
    // With a room of 1000 by 700 and a dialog of 300 by 200 this gives x 698, y 250.
    dialog.move(room.mapToGlobal(QPoint(room.width() - dialog.width() - 2,
                                        (room.height() - dialog.height()) / 2)));
    dialog.set_OrbitInfo(result[2], result[3], result[4], result[5],
                         board.Logic_Board->dead_black, board.Logic_Board->dead_white);
    dialog.show();
}

void TZQLessonOrbitJudge::close(TZQGoLessonBoardMng& board) {
    if (board.IsOrbit_Judge) {
        board.orbit_cancel();
        board.to_Repaint();
    }
}
