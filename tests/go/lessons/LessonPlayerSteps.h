// Steps of the Go lesson player over a logged-in main window and its scripted
// server: opening the player, asking the server's recordings of the first
// category, fetching the first row, and a replay clock under the test's hand.
#pragma once

#include "tests/client/ClientSession.h"

#include "client/CDialogServItemList.h"
#include "client/CMainForm.h"
#include "controls/CZQReportListView.h"
#include "go/lessons/CFrameRecordLookOn.h"
#include "protocol/ZQGoRoomCodes.h"
#include "rooms/lessons/CZQLessonPlayback.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeWidget>

#include <memory>

inline TFrameRecordLookOn* open_LessonPlayer(TMainForm& form) {
    form.Mnu_CrtVdLkOn->actions().at(0)->trigger();
    return dynamic_cast<TFrameRecordLookOn*>(form.get_RoomFrame(LocalRoomLessonPlayerGo));
}

// The load button's list dialog once it asked for beginner openings, the
// dictionary's first category; null when no request went out.
inline TDialogServItemList* ask_FirstCategory(TMainForm& form, const ScriptedServer& server,
                                              TFrameRecordLookOn& room, int waitMs) {
    room.Btn_LoadRecClick();
    auto* dialog = dynamic_cast<TDialogServItemList*>(form.dlg_vdlist.data());
    if (!dialog)
        return nullptr;
    const int lists = server.heads(180).size();
    QTreeWidgetItem* openings = dialog->Tvw_Tips->topLevelItem(0)->child(0);
    dialog->Tvw_Tips->setCurrentItem(openings);
    dialog->Tvw_TipsDblClick(openings);
    return wait_Until([&] { return server.heads(180).size() > lists; }, waitMs) ? dialog : nullptr;
}

// The length column of the list's only row, once it came; empty when none did.
inline QString only_RowLength(TDialogServItemList& dialog, int waitMs) {
    TZQReportListView& list = *dialog.LstViews[TDialogServItemList::TabAll];
    if (!wait_Until([&] { return list.row_Count() == 1; }, waitMs))
        return {};
    return list.get_Cell(list.item_At(0), 4);
}

// A double click on the list's first row asks the server for that item.
inline void fetch_FirstRow(TDialogServItemList& dialog) {
    TZQReportListView& list = *dialog.LstViews[TDialogServItemList::TabAll];
    list.set_Selected(list.item_At(0));
    dialog.LstView_AllDblClick(&list);
}

// The replay clock in milliseconds; shared with the player, whose timer may
// tick once more while its tab closes.
struct LessonPlayerClock {
    std::shared_ptr<qint64> now = std::make_shared<qint64>(0);

    void own(TFrameRecordLookOn& room) const {
        room.get_Playback().NowMs = [shared = now] { return *shared; };
    }
    void step_To(TFrameRecordLookOn& room, qint64 ms) const {
        *now = ms;
        room.get_Playback().Action_Play();
    }
};
