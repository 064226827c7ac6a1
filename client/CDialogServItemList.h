#pragma once

#include "controls/CZQReportListView.h"
#include "protocol/ZQGoSGFUN_Info.h"
#include "protocol/ZQGoVid_Info.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TZQMainFormFramesInterface;
class TZQGOLangDic;
class TZQImgGdiBitBtn;
class TZQPagedRecordList;

// A recording length as the lists show it: the template with the minutes
// for "%1%" and the seconds for "%2%".
QString format_MinSecText(const TZQGOLangDic& dic, qint64 seconds);

// One item of a server list, courseware or recording alike.
struct TZQServListItem {
    QString id;
    QString usid;
    QString name;
    QString tpid;
    int tmlength = 0;
    QString langug;
    int lktp = 0;
    int lkprice = 0;
    QString updatime;
};
QList<TZQServListItem> to_ServListItems(const QList<ZQGoVid_Info>& items);
QList<TZQServListItem> to_ServListItems(const QList<ZQGoSGFUN_Info>& items);

// What a game gives the list dialogs: its name, its category tree and
// prefixes, and the requests that go out through the main window.
struct TZQServListGameTraits {
    QString gameCaption;
    QString recordPrefix;     // category text of a recording list
    QString coursewarePrefix; // category text of a courseware list
    // Per category level: its text, then its sub-category texts.
    QList<QStringList> categoryTexts;
    // The key of each sub-category, by level and position from 1.
    QList<QList<int>> categoryKeys;
    std::function<QString(const QString& tpkey)> categoryCaption;
    std::function<void(int srchkey, const QString& srchtext, int pgidx)> ReqList;
    std::function<void(const QString& id, const QString& pwd)> ReqItem;
    // Every list request, further pages too, keeps the controls locked until
    // its answer comes, with no timer; an empty page is told through
    // TellNoMore and leaves paging open, so scrolling to the end asks again.
    bool LockUntilAnswer = false;
    std::function<void()> TellNoMore;
};

// The server's courseware or recording list: a category tree, a search line,
// result tabs that page in as the user scrolls to their end, and a progress
// panel while a chosen item downloads. One design for both kinds; the game
// comes as traits. Everything from the server shows as plain text.
class TDialogServItemList : public QDialog {
public:
    // The kind is also what the main window is told when the dialog closes.
    enum Kind { Courseware = 1, Recording = 2 };
    // Search keys.
    static constexpr int KeyCategory = 1000;
    static constexpr int KeyUserId = 1001;
    static constexpr int KeyItemId = 1002;
    static constexpr int KeyAll = 1003;
    static constexpr int LockMs = 2600;
    enum Tab { TabAll = 0, TabSearch = 1, TabFree = 2, TabVip = 3, TabPrivate = 4 };

    TDialogServItemList(TZQMainFormFramesInterface& main, Kind kind, TZQServListGameTraits traits);
    ~TDialogServItemList() override;

    Kind get_Kind() const { return m_kind; }

    void do_ReqUnByType();
    void do_ReqUnByOther();
    void add_UnListInfoToList(int srchkey, const QList<TZQServListItem>& unlist);
    void set_SrchCtrlEnableForAll(bool isenable);
    void set_UpDateProgess(qint64 allsz, qint64 recsz);

    void SBtn_ToSearchClick();
    void Tvw_TipsDblClick(QTreeWidgetItem* node);
    void LstView_AllDblClick(TZQReportListView* view);
    void Timer_SCtrlTimer();

    QString srch_type_seldata;
    QString srch_type_data;
    int srch_oth_ustp = 0;
    QString srch_oth_usdata;
    int srch_oth_tp = 0;
    QString srch_oth_data;

    QTabWidget* PgCtrl_All = nullptr;
    std::array<TZQReportListView*, 5> LstViews{}; // LstView_All, _ScrResult, _Free, _Vip, _Privt
    QTreeWidget* Tvw_Tips = nullptr;
    QLabel* Label_SrchKeyType = nullptr;
    QComboBox* ComboBox_SchKey = nullptr;
    QLineEdit* Edit_SchText = nullptr;
    TZQImgGdiBitBtn* SBtn_ToSearch = nullptr;
    QWidget* Panel_ShowInfo = nullptr;
    QLabel* Image_Bg = nullptr; // background 7 behind the panel
    QLabel* Image1 = nullptr; // the waiting animation
    QLabel* Label_ShowInfo = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer Timer_SCtrl;
    TZQPagedRecordList* Pages_All = nullptr;
    TZQPagedRecordList* Pages_Srch = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void crt_Lists();
    void crt_Tree();
    void crt_SearchLine(QWidget* host);
    void crt_ProgressPanel();
    QList<TZQReportListView::Column> get_Columns() const;
    QStringList get_Cells(const TZQServListItem& item) const;
    QString get_LockText(int lktp) const;
    void lock_Controls();
    void set_BrowseEnabled(bool isenable);
    // The password a private item asks for; false when the user cancelled.
    bool ask_Password(QString& pwd);

    TZQMainFormFramesInterface& m_main;
    Kind m_kind;
    TZQServListGameTraits m_traits;
    QList<int> srch_oth_tpkey;
};
