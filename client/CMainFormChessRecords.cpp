/*
 * Opens the record review rooms of both chess games as tabs of the main window and holds the
 * record dialogs that belong to them. One table ties each game to its menu position, room number
 * and entry name, and both the menu wiring and the room opening read it. Rooms and dialogs are
 * built by the maker functions in m_makers, so a game without a maker simply gets none.
 */
#include "client/CMainForm.h"

#include "protocol/ZQGoRoomCodes.h"
#include "shell/CZQGOLangDic.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>

#include <array>

namespace {

// The chess games of the record review menu: menu position (also the tab
// picture), game, local room number and the entry's name.
struct ChessQPPcEntry {
    int item;
    int chesskind;
    int roomid;
    const char* name;
};
constexpr std::array<ChessQPPcEntry, 2> ChessQPPcEntries{{
    {1, ChessKindCChs, LocalRoomRecordViewerCChs, "Mnu_QPPC_CC"},
    {2, ChessKindIChs, LocalRoomRecordViewerIChs, "Mnu_QPPC_IC"},
}};

const ChessQPPcEntry* chessQPPc_Entry(int chesskind) {
    for (const ChessQPPcEntry& entry : ChessQPPcEntries)
        if (entry.chesskind == chesskind)
            return &entry;
    return nullptr;
}

} // namespace

void TMainForm::connect_ChessQPPcMenus() {
    for (const ChessQPPcEntry& entry : ChessQPPcEntries)
        connect_ChessToolItem(Mnu_QPPC, entry.item, entry.name, entry.chesskind,
                              &TMainForm::crt_ChessQPPcRm);
}

// Fills only slots that are still empty, so a repeated call keeps living dialogs and rebuilds
// those that were destroyed, as QPointer turns null by itself.
void TMainForm::hold_ChessRecordDialogs() {
    const std::array<std::pair<QPointer<QWidget>*, int>, 2> servers{
        {{&SVQPDLG_ICHS, ChessKindIChs}, {&SVQPDLG_CCHS, ChessKindCChs}}};
    const std::array<std::pair<QPointer<QWidget>*, int>, 2> users{
        {{&USICHS_QPDLG, ChessKindIChs}, {&USCCHS_QPDLG, ChessKindCChs}}};
    const auto hold = [](const auto& held, const std::map<int, std::function<QWidget*()>>& makers) {
        for (const auto& slot : held) {
            const auto maker = makers.find(slot.second);
            if (!*slot.first && maker != makers.end() && maker->second)
                *slot.first = maker->second();
        }
    };
    hold(servers, m_makers.ChessServerRecordDialogs);
    hold(users, m_makers.ChessUserRecordDialogs);
}

void TMainForm::dotrs_CrtQPPcRm_IC() {
    crt_ChessQPPcRm(ChessKindIChs);
}

void TMainForm::dotrs_CrtQPPcRm_CC() {
    crt_ChessQPPcRm(ChessKindCChs);
}

void TMainForm::crt_ChessQPPcRm(int chesskind) {
    const ChessQPPcEntry* entry = chessQPPc_Entry(chesskind);
    if (!entry)
        return;
    int page = -1;
    // Each game has one review room: an open one is brought to the front through the page number
    // that get_RoomFrame fills in, and no second tab is made.
    if (get_RoomFrame(entry->roomid, page))
        return PageControl_Main->setCurrentIndex(page);
    const auto maker = m_makers.ChessRooms.find({chesskind, RoomTypeRecordViewer});
    if (maker == m_makers.ChessRooms.end() || !maker->second)
        return;
    crt_RoomTab(maker->second(), LANG_DIC->QP_QPAPPC, entry->item);
}
