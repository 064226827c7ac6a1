#pragma once

class QWidget;
class TDialogOrbitJudgeShow;
class TZQGoLessonBoardMng;

// The territory estimate of a lesson board, as the lesson rooms and the
// recorded-lesson player offer it: counted and shown in its dialog at the
// room's right edge, and taken off the board again.
class TZQLessonOrbitJudge {
public:
    // Counts and shows the estimate; one already on the board goes, with its dialog.
    static void toggle(TZQGoLessonBoardMng& board, TDialogOrbitJudgeShow& dialog, QWidget& room);
    // Takes the estimate off the board, if it is on.
    static void close(TZQGoLessonBoardMng& board);
};
