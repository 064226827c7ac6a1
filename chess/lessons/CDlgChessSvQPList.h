#pragma once

#include "chess/play/CZQChessRoomReceivers.h"

#include <QtWidgets/QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TMainForm;
class TZQImgGdiBitBtn;
class TZQPagedRecordList;
class TZQReportListView;

// The chess records of one game kept on the server, page by page on four
// tabs: the own records, those found by a search, relayed games and
// broadcasts. Every request carries the room the dialog is bound to, and the
// bean routes the answers by it: the review room's own dialog, or the main
// window's shared one, which a lesson room binds before showing it.
template <TZQChessKind Kind> class TDlgChessSvQPList : public QDialog,
                                                       public TZQChessSvQPDialogReceiver<Kind> {
public:
    using QPRow = typename TZQChessSvQPDialogReceiver<Kind>::QPRow;
    using VRRow = typename TZQChessSvQPDialogReceiver<Kind>::VRRow;
    enum List { SelfList = 0, OtherList = 1, VrGmList = 2, BocList = 3 };
    static constexpr int KeyUserId = 1001;
    static constexpr int KeyRecordId = 1002;
    static constexpr int KeyAll = 1003;
    static constexpr int KeyName = 1004;

    explicit TDlgChessSvQPList(TMainForm& main);

    void set_RoomID(int rmid) override { ROOM_ID = rmid; }
    int get_RoomID() const { return ROOM_ID; }
    // With the broadcast records too; only the review room offers them.
    void set_ServQPAll(bool isallqp);
    void set_OpeCtrlEnable(bool isenb) override;
    void add_SgfListInfo(const QString& usid, const QList<QPRow>& sgflist) override;
    void add_VRGmQPListInfo(const QList<VRRow>& sgflist) override;
    void add_BocQPListInfo(const QList<VRRow>& sgflist) override;
    void clr_allList();
    // Starts a search of the chosen record type with the chosen key.
    void SBtn_SrhUserIdClick();

    bool is_InRequest() const { return is_inreq; }
    TZQPagedRecordList& get_Pages(List list) const { return *Paged_Lists[list]; }

    QTabWidget* PgCtrl_SgfList = nullptr;
    // LstVw_SelfSGF, LstVw_OtherSGF, LstVw_VrGMQP, LstVw_BocQP
    std::array<TZQReportListView*, 4> LstVw_Lists{};
    QComboBox* CmBox_QPType = nullptr;
    QComboBox* ComboBox_SchKey = nullptr;
    // LbEdit_SrchData in international chess, Edit_UserId in Chinese chess.
    QLineEdit* Edit_SrchData = nullptr;
    TZQImgGdiBitBtn* SBtn_SrhUserId = nullptr;
    QLabel* Image_SrchBak = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct SearchState {
        QString text;
        int key = KeyAll;
    };

    void crt_Lists();
    void crt_SearchPanel();
    void CmBox_QPTypeChange();
    void ComboBox_SchKeyChange();
    QList<int> get_TypeKeys() const;
    int get_SelectedKey() const;
    void start_Search(List list, const QString& text, int key);
    void send_PageRequest(List list, int pgidx);
    void open_Record(List list);
    // An empty page completes its list and tells the user.
    bool take_EmptyPage(List list, bool empty);

    TMainForm& m_main;
    int ROOM_ID = -1;
    bool is_inreq = false;
    std::array<TZQPagedRecordList*, 4> Paged_Lists{};
    std::array<SearchState, 4> Search_States{};
};

using TDlgIChsSvQPList = TDlgChessSvQPList<TZQChessKind::International>;
using TDlgCChsSvQPList = TDlgChessSvQPList<TZQChessKind::Chinese>;

extern template class TDlgChessSvQPList<TZQChessKind::Chinese>;
extern template class TDlgChessSvQPList<TZQChessKind::International>;
