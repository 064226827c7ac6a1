#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <array>
#include <optional>

class QFont;
class QImage;
class QLabel;
class QLineEdit;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// Gives some of the own virtual money to another user, put together from fixed
// steps only. A step is offered while the giver keeps strictly more than the
// receiver after it. Modal results: 1 OK, 2 Cancel (also the window's close).
class TDialogTrsVirMoney : public QDialog {
public:
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;
    static constexpr std::array<qint64, 5> Steps{1000, 10000, 100000, 1000000, 10000000};

    TDialogTrsVirMoney(const TZQGOLangDic& lang, const TZQGoResourceMIX& res, const QFont& bigFont,
                       QWidget* owner);

    // The flat picture button showing piece index of a strip of pieces that wide.
    static void set_StripPicture(TZQImgGdiBitBtn* button, const QImage& strip, int index,
                                 int pieceWidth);
    // The OK and Cancel buttons of the money dialogs: captions, glyphs and skin.
    static void set_OkCancelLook(TZQImgGdiBitBtn* ok, TZQImgGdiBitBtn* cancel,
                                 const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                                 const QFont& font);
    // A decimal 64-bit text; anything else gives nullopt.
    static std::optional<qint64> parse_Money(const QString& text);
    // False (and nothing changed) when a balance is not a decimal 64-bit number.
    bool set_trsInfo(const QString& sfmoney, const QString& othusid, const QString& othusnick,
                     const QString& othmoney);
    void trs_SomeMoney(qint64 tsmn);
    void trs_MaxMoney();
    void trs_ClnMoney();

    qint64 get_TrsMoney() const { return trs_money; }
    const QString& get_TrsUserId() const { return trs_usid; }

    QLabel* Label_HintRecive = nullptr;
    QLabel* Label_RecUserIDNICK = nullptr;
    QLineEdit* Edit_OtherVrMoney = nullptr;
    QLabel* Label_Rec_Add = nullptr;
    QLineEdit* Edit_SelfVrMoney = nullptr;
    QLabel* Label_Sd_Dte = nullptr;
    // Btn_TH, Btn_WN, Btn_SW, Btn_BW, Btn_QW in the order of Steps.
    std::array<TZQImgGdiBitBtn*, 5> Btn_Steps{};
    TZQImgGdiBitBtn* Btn_Clr = nullptr;
    TZQImgGdiBitBtn* Btn_Max = nullptr;
    TZQImgGdiBitBtn* Btn_Ok = nullptr;
    TZQImgGdiBitBtn* Btn_Cancel = nullptr;

protected:
    void reject() override;

private:
    void update_TrsButtons();
    void show_Money();
    void move_Money(qint64 amount);
    qint64 get_Difference() const;
    void reserve_Widths();

    qint64 self_money = 0;
    qint64 other_money = 0;
    qint64 trs_money = 0;
    qint64 tp_sfmn = 0;
    qint64 tp_thmn = 0;
    QString trs_usid, trs_usnick;
};
