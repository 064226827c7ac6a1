// Chess lessons: the recorded-lesson players of both chess games, opened from
// the tools menu through the makers the program hands over.
#include "client/CMainForm.h"

#include "client/CZQRoomMakers.h"
#include "platform/messagebox/MessageBox.h"
#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>

#include <array>

namespace {

// The chess games of the recorded-lesson menu: menu position (also the tab
// picture), game, local room number, room type and the entry's name.
struct ChessVdLkOnEntry {
    int item;
    int chesskind;
    int roomid;
    int roomtype;
    const char* name;
};
constexpr std::array<ChessVdLkOnEntry, 2> ChessVdLkOnEntries{{
    {1, ChessKindCChs, LocalRoomLessonPlayerCChs, RoomTypeLessonPlayerCChs, "Mnu_VDLkOn_CCHS"},
    {2, ChessKindIChs, LocalRoomLessonPlayerIChs, RoomTypeLessonPlayerIChs, "Mnu_VDLkOn_ICHS"},
}};

} // namespace

void TMainForm::connect_ChessVdLkOnMenus() {
    for (const ChessVdLkOnEntry& entry : ChessVdLkOnEntries)
        connect_ChessToolItem(Mnu_CrtVdLkOn, entry.item, entry.name, entry.chesskind,
                              &TMainForm::crt_ChessRecdLkOnRm);
}

void TMainForm::dotrs_CrtIChsRecoreViewRoom() {
    crt_ChessRecdLkOnRm(ChessKindIChs);
}

void TMainForm::dotrs_CrtCChsRecoreViewRoom() {
    crt_ChessRecdLkOnRm(ChessKindCChs);
}

void TMainForm::crt_ChessRecdLkOnRm(int chesskind) {
    for (const ChessVdLkOnEntry& entry : ChessVdLkOnEntries) {
        if (entry.chesskind != chesskind)
            continue;
        int page = -1;
        if (get_RoomFrame(entry.roomid, page))
            return PageControl_Main->setCurrentIndex(page);
        if (Is_HaveVoiceRm()) {
            const QString text = LANG_DIC->MSG_VOICERM;
            post_ModalRun([text] { platform::MessageBox::show(text); });
            return;
        }
        const auto maker = m_makers.ChessRooms.find({chesskind, entry.roomtype});
        if (maker == m_makers.ChessRooms.end() || !maker->second)
            return;
        crt_RoomTab(maker->second(), LANG_DIC->USPOS_RMVDLK, entry.item);
    }
}
