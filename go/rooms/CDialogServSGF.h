#pragma once

#include "client/CZQServRecordDialog.h"
#include "go/rooms/CZQGoRoomReceivers.h"

class TMainForm;

// The Go records kept on the server, page by page on four tabs: the own
// records, another user's found by a search, relayed games and broadcasts. A
// double click asks for a record, which the Go room bean hands to the room
// the dialog serves. Requests go out through the bean, whose answers enable
// the dialog again.
class TDialogServSGF : public TZQServRecordDialog, public TZQGoServSGFDialogReceiver {
public:
    explicit TDialogServSGF(TMainForm& main);

    void set_RoomID(int rmid) override { ROOM_ID = rmid; }
    void set_OpeCtrlEnable(bool isenable) override {
        TZQServRecordDialog::set_OpeCtrlEnable(isenable);
    }
    void add_SgfListInfo(const QString& usid, const QList<ZQGoSGF_Info>& sgflist) override;
    void add_VRGmQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) override;
    void add_BocQPListInfo(const QList<ZQGoVRGmQPList_Info>& sgflist) override;

protected:
    bool send_PageRequest(List list, int key, const QString& text, int pgidx) override;
    bool send_RecordRequest(List list, const QString& id) override;
};
