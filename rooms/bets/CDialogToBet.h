#pragma once

#include "dlgfrms/CDialogTrsVirMoney.h"

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>

#include <array>

class QFont;
class QLabel;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// The stake dialog: a side and an amount within the user's money, put
// together from fixed steps and shares of what is left. Modal results: 1 OK,
// 2 Cancel.
class TDialogToBet : public QDialog {
public:
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;
    // The money steps of the transfer dialog, whose picture strip both show.
    static constexpr const auto& Steps = TDialogTrsVirMoney::Steps;

    TDialogToBet(const TZQGOLangDic& lang, const TZQGoResourceMIX& res, const QFont& bigFont,
                 QWidget* owner);

    // The sides as the game names them: Go's stones (the pack's bet pictures),
    // Chinese chess's black and red generals, chess's black and white kings.
    void show_GameSides(int chessKind);
    // False when sfmoney is no decimal 64-bit number; nothing is shown then.
    bool ini_BetInfo(const QString& sfmoney, const QString& bknick, const QString& wtnick);
    void sel_BetColor(int stcol);
    void bet_SomeMoney(qint64 tsmn);
    void bet_HalfMoney();
    void bet_41Money();
    void bet_AllMoney();
    void bet_ClnMoney();

    int get_BetSel() const { return bet_sel; }
    qint64 get_BetMoney() const { return bet_money; }

    QLabel* Label_BkNick = nullptr;
    QLabel* Label_WtNick = nullptr;
    QLabel* Label_BkBet = nullptr;
    QLabel* Label_WtBet = nullptr;
    QLabel* Label_SelfMny = nullptr;
    QLabel* Label_HowTo = nullptr;
    QLabel* Image_BKWIN = nullptr;
    QLabel* Image_WTWIN = nullptr;
    // The decoration: the sides' and money's ground, the divider between the
    // sides, the pictures beside the money and the amount buttons.
    QWidget* Image_TopBak = nullptr;
    QLabel* Image_SplitBet = nullptr;
    QLabel* Image_NowMoney = nullptr;
    QLabel* Image_NowTools = nullptr;
    // Btn_TH, Btn_WN, Btn_SW, Btn_BW, Btn_QW in the order of Steps.
    std::array<TZQImgGdiBitBtn*, 5> Btn_Steps{};
    TZQImgGdiBitBtn* Btn_Half = nullptr;
    TZQImgGdiBitBtn* Btn_41 = nullptr;
    TZQImgGdiBitBtn* Btn_All = nullptr;
    TZQImgGdiBitBtn* Btn_Clr = nullptr;
    TZQImgGdiBitBtn* Btn_OK = nullptr;
    TZQImgGdiBitBtn* Btn_Cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // The prompt, the sides with their nicknames and stakes, and the money.
    QWidget* build_TopBak(const TZQGOLangDic& lang, const QFont& bigFont);
    qint64 get_Rest() const { return self_money - bet_money; }
    void add_Share(qint64 divisor, qint64 least);
    void show_Stake();
    void update_Buttons();
    void show_Sides();

    const TZQGoResourceMIX& m_res;
    // Each side plain and chosen: black (1), then white or red (2).
    QImage m_first, m_firstChosen, m_second, m_secondChosen;
    int bet_sel = -1;
    qint64 self_money = 0;
    qint64 bet_money = 0;
};
