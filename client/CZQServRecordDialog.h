#pragma once

#include "client/CZQPagedRecordList.h"
#include "controls/CZQReportListView.h"

#include <QtWidgets/QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TMainForm;
class TZQImgGdiBitBtn;

// The records of one game kept on the server, page by page on four tabs: the
// own records, another user's found by a search, relayed games and
// broadcasts, for any game. A double click asks for a record. Every request
// carries the room the dialog is bound to; the game's dialog sends it through
// its bean, whose answers enable the dialog again, and builds the rows.
class TZQServRecordDialog : public QDialog {
public:
    enum List { SelfList = 0, OtherList = 1, VrGmList = 2, BocList = 3 };
    // Search keys.
    static constexpr int KeyUserId = 1001;
    static constexpr int KeyRecordId = 1002;
    static constexpr int KeyAll = 1003;
    static constexpr int KeyName = 1004;

    // The columns of the game-record lists (own and search) and of the
    // relayed-game and broadcast lists.
    TZQServRecordDialog(TMainForm& main, Qt::WindowFlags flags,
                        const QList<TZQReportListView::Column>& gameColumns,
                        const QList<TZQReportListView::Column>& relayColumns);

    int get_RoomID() const { return ROOM_ID; }
    // With the broadcast records too; only the record viewers ask for them.
    void set_ServQPAll(bool isallqp);
    void set_OpeCtrlEnable(bool isenable);
    void clr_allList();
    // Starts a search of the chosen record type with the chosen key.
    void SBtn_SrhUserIdClick();

    bool is_InRequest() const { return is_inreq; }
    TZQPagedRecordList& get_Pages(List list) const { return *Paged_Lists[list]; }

    QTabWidget* PgCtrl_SgfList = nullptr;
    std::array<QWidget*, 4> Tbsht_Lists{}; // Tbsht_SelfSgf, Tbsht_SrchSgf, Tbsht_VrGmQP, Tbsht_BocQP
    std::array<TZQReportListView*, 4> LstVw_Lists{}; // LstVw_SelfSGF, LstVw_OtherSGF, LstVw_VrGMQP, LstVw_BocQP
    QComboBox* CmBox_QPType = nullptr;
    QComboBox* ComboBox_SchKey = nullptr;
    QLineEdit* Edit_UserId = nullptr;
    TZQImgGdiBitBtn* SBtn_SrhUserId = nullptr;
    QLabel* Image_SrchBak = nullptr;

protected:
    // Sends a page or a record request of that list; false when there is no bean.
    virtual bool send_PageRequest(List list, int key, const QString& text, int pgidx) = 0;
    virtual bool send_RecordRequest(List list, const QString& id) = 0;

    // The list a page of game records belongs to, and whose records it lists.
    List get_GameList(const QString& usid) const;
    QString get_ListedUser(List list) const;
    // An empty page completes its list and tells the user.
    bool take_EmptyPage(List list, bool empty);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    TMainForm& m_main;
    int ROOM_ID = -1;

private:
    struct SearchState {
        QString text;
        int key = KeyAll;
    };

    void crt_Lists(const QList<TZQReportListView::Column>& gameColumns,
                   const QList<TZQReportListView::Column>& relayColumns);
    void crt_SearchPanel();
    void CmBox_QPTypeChange();
    void ComboBox_SchKeyChange();
    QList<int> get_TypeKeys() const;
    int get_SelectedKey() const;
    void start_Search(List list, const QString& text, int key);
    void ask_Page(List list, int pgidx);
    void open_Record(List list);

    bool is_inreq = false;
    std::array<TZQPagedRecordList*, 4> Paged_Lists{};
    std::array<SearchState, 4> Search_States{};
};
