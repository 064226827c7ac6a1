#pragma once

#include "chess/CZQChessRoomReceivers.h"
#include "client/CZQServRecordDialog.h"

class TMainForm;

// The chess records of one game kept on the server, on the shared server
// record dialog: the review room's own dialog, or the main window's shared
// one, which a lesson room binds before showing it. Requests go out through
// the game's bean, which routes the answers by the bound room.
template <TZQChessKind Kind> class TDlgChessSvQPList : public TZQServRecordDialog,
                                                       public TZQChessSvQPDialogReceiver<Kind> {
public:
    using QPRow = typename TZQChessSvQPDialogReceiver<Kind>::QPRow;
    using VRRow = typename TZQChessSvQPDialogReceiver<Kind>::VRRow;

    explicit TDlgChessSvQPList(TMainForm& main);

    void set_RoomID(int rmid) override { ROOM_ID = rmid; }
    void set_OpeCtrlEnable(bool isenb) override { TZQServRecordDialog::set_OpeCtrlEnable(isenb); }
    void add_SgfListInfo(const QString& usid, const QList<QPRow>& sgflist) override;
    void add_VRGmQPListInfo(const QList<VRRow>& sgflist) override;
    void add_BocQPListInfo(const QList<VRRow>& sgflist) override;

protected:
    bool send_PageRequest(List list, int key, const QString& text, int pgidx) override;
    bool send_RecordRequest(List list, const QString& id) override;
    void showEvent(QShowEvent* event) override;
};

using TDlgIChsSvQPList = TDlgChessSvQPList<TZQChessKind::International>;
using TDlgCChsSvQPList = TDlgChessSvQPList<TZQChessKind::Chinese>;

extern template class TDlgChessSvQPList<TZQChessKind::Chinese>;
extern template class TDlgChessSvQPList<TZQChessKind::International>;
