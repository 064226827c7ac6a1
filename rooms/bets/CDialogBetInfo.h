#pragma once

#include "models/bets/CZQGOBetInfo.h"

#include <QtCore/QList>
#include <QtWidgets/QDialog>

#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QTabWidget;
class TMainForm;
class TZQImgGdiBitBtn;
class TZQReportListView;

// The stakes of a room's game: every stake on black and on white, the totals,
// each side's share, the own stake and the two players' standings. It works
// on its own copy of the stakes and sends nothing. Modal result 1.
class TDialogBetInfo : public QDialog {
public:
    explicit TDialogBetInfo(TMainForm& main);
    ~TDialogBetInfo() override;

    // Runs one dialog over the stakes, owned by the main window.
    static void show_For(TMainForm& main, const QString& bknick, const QString& wtnick,
                         const TZQGOBetInfo& btinfo);
    // Black's and white's shares in percent: the larger side truncated, the
    // smaller the rest; none when nothing is staked.
    static std::optional<std::pair<int, int>> get_Shares(qint64 bktotal, qint64 wttotal);

    void set_BtInfo(const QString& bknick, const QString& wtnick, const TZQGOBetInfo& btinfo);
    void set_BetRate(qint64 bktotal, qint64 wttotal);
    // A click on a stake list's column: the amounts (column 1) sort as numbers.
    void sort_Stakes(TZQReportListView* list, int column);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TbSht_BtInfo = nullptr;
    QWidget* TbSht_CpInfo = nullptr;
    QLabel* Label_BkNick = nullptr;
    QLabel* Label_WtNick = nullptr;
    QLabel* Label_BkTotal = nullptr;
    QLabel* Label_WtTotal = nullptr;
    QLabel* Label_CmpBk = nullptr;
    QLabel* Label_CmpWt = nullptr;
    QWidget* Shape_BetAllocBase = nullptr;
    QWidget* Image_BkRate = nullptr;
    QWidget* Image_WtRate = nullptr;
    QLabel* Label_BkSelfBet = nullptr;
    QLabel* Label_WtSelfBet = nullptr;
    QLabel* Label_TotalNum = nullptr;
    QLabel* Label_BkBetCt = nullptr;
    QLabel* Label_WtBetCt = nullptr;
    TZQReportListView* LstView_BkBet = nullptr;
    TZQReportListView* LstView_WtBet = nullptr;
    QLabel* Label_BkNick_TB2 = nullptr;
    QLabel* Label_WtNick_TB2 = nullptr;
    QLabel* Label_Seq_BK = nullptr;
    QLabel* Label_BKScore = nullptr;
    QLabel* Label_BKcurlevscr = nullptr;
    QLabel* Label_BKtotalscr = nullptr;
    QLabel* Label_Seq_WT = nullptr;
    QLabel* Label_WTScore = nullptr;
    QLabel* Label_WTcurlevscr = nullptr;
    QLabel* Label_WTtotalscr = nullptr;
    TZQReportListView* LstView_BkScore = nullptr;
    TZQReportListView* LstView_WtScore = nullptr;
    TZQImgGdiBitBtn* Btn_Close = nullptr;

private:
    QWidget* build_StakesTab();
    QWidget* build_CompareTab();
    TZQReportListView* crt_List(QWidget* parent, const char* name, const QString& first,
                                const QString& second);
    QLabel* crt_Label(QWidget* parent, const char* name, const QColor& colour);
    void fill_Stakes(TZQReportListView* list, QLabel* count, const QList<UserBet_Record>& stakes);
    void fill_Scores(TZQReportListView* list, const QList<UserSCor_Record>& scores);

    TMainForm& m_main;
    std::unique_ptr<TZQGOBetInfo> dlg_btinfo;
    bool Sort_FQ = true;
};
