#pragma once

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class TZQImgGdiBitBtn;

// What a commentator's broadcast room of any game adds to the room kit: the
// study tools under the commentary board, the variation note, and the exit
// menu that keeps the room or ends the broadcast. The kit builds them
// (TFrameBocRoomKit::build_CommentatorTools, build_CommentatorExit).
struct TZQBocCommentatorTools {
    QLabel* Label_VryDgmNoteCap = nullptr;
    TZQImgGdiBitBtn* Btn_Study = nullptr;
    TZQImgGdiBitBtn* Btn_Restore = nullptr;
    TZQImgGdiBitBtn* Btn_UpChange = nullptr;
    QCheckBox* ChkBox_Add = nullptr;
    QPlainTextEdit* Memo_GmVaryText = nullptr;
    QMenu* PMU_ExtRm = nullptr;
    QAction* Mnu_ExtMtnRm = nullptr;
    QAction* Mnu_ExtDelRm = nullptr;
};
