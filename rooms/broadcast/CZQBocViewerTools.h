#pragma once

class QAction;
class QLabel;
class QMenu;
class QWidget;
class TZQImgGdiBitBtn;

// What a viewer's broadcast room of any game adds to the room kit: the step
// strip with the button whose menu follows the commentator or browses the
// record alone, the commentator's line, and the menu of the two records the
// study button opens. The kit builds them (TFrameBocRoomKit::build_ViewerTools).
struct TZQBocViewerTools {
    QWidget* Panel_LBTlsBase = nullptr;
    TZQImgGdiBitBtn* Btn_RefreshWithRmOwner = nullptr;
    QLabel* Label_BocMngUserInfo = nullptr;
    QMenu* PMnu_BocStatus = nullptr;
    QAction* Mnu_SynVRGm = nullptr;
    QAction* Mnu_QPStudy = nullptr;
    QMenu* PMnu_QPStudy = nullptr;
    QAction* Mnu_GmQP = nullptr;
    QAction* Mnu_BocQP = nullptr;
};
