#pragma once

#include "models/bets/CZQGOBetInfo.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QFont;
class QLabel;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// A room's bet bar: the shares of all stakes on black and on white, and the
// buttons to ask for a stake, to see the stakes and to open the stake dialog.
// Rooms that take stakes host it; it knows nothing of their game.
class TFrameBetBar : public QWidget {
public:
    static constexpr int StatusClosed = 1;
    static constexpr int StatusOpen = 2;
    static constexpr int StatusStakesClosed = 3;
    // The host's strip is this high while the bar is closed or shown.
    static constexpr int ClosedHeight = 8;
    static constexpr int OpenHeight = 48;
    // The stake dialog opened directly works with this money; the server judges it.
    static inline const QString CheerMoney = QStringLiteral("200000000");

    TFrameBetBar(const TZQGOLangDic& lang, const TZQGoResourceMIX& res, const QFont& font,
                 QWidget* parent);
    ~TFrameBetBar() override;

    // Asks the server whether the own user may stake (1960).
    std::function<void()> OnAppBet;
    // The stakes list; called only while there are stakes.
    std::function<void()> OnShowBetInfo;
    // Opens the stake dialog with that money.
    std::function<void(const QString& usmoney)> OnBeginBet;
    // The host's strip height for the bar's state.
    std::function<void(int height)> OnHeightChange;

    void set_RM_Bet(int betstatus);
    // The game is over: stakes that were open close.
    void close_Stakes();
    // hallBetState: the room's bet state in the hall, or 0 when the hall has no record.
    void set_RM_BetInfo(const TZQGOBetInfo& betinfo, int hallBetState);
    void update_RM_BetInfo(int stcol, const QString& usid, const QString& usnick,
                           const QString& betmoney, int hallBetState);
    void show_BetRateInfo();
    // The stake request was answered: the ask button is usable again while open.
    void end_BetRequest();
    // Black's share in percent, 0 to 100; nullopt without stakes or with a sum of 0.
    static std::optional<int> get_BlackShare(const TZQGOBetInfo& bets);

    int get_BetStatus() const { return Bet_Status; }
    const TZQGOBetInfo* get_BetInfo() const { return rm_BetInfo.get(); }

    QLabel* Image_BetBsBg = nullptr;
    QWidget* Shape_BkBetBase = nullptr;
    QWidget* Shape_WtBetBase = nullptr;
    QWidget* Shape_BkBet = nullptr;
    QWidget* Shape_WtBet = nullptr;
    QLabel* Label_BkBet = nullptr;
    QLabel* Label_WtBet = nullptr;
    TZQImgGdiBitBtn* Btn_ToBet = nullptr;
    TZQImgGdiBitBtn* Btn_BetInfo = nullptr;
    TZQImgGdiBitBtn* Btn_Cheer = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void crt_Buttons(const TZQGOLangDic& lang, const QFont& font);
    void connect_Buttons();
    void after_Stakes(int hallBetState);

    const TZQGoResourceMIX& m_res;
    int Bet_Status = StatusClosed;
    std::unique_ptr<TZQGOBetInfo> rm_BetInfo;
};
