#pragma once

#include "go/CZQGOGameRuleInfo.h"

#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// The terms of a Go game: the owner composes the first proposal, the other
// player agrees, refuses or changes them. A contest page (board 19, no
// handicap) and a friendly page (size, handicap, reverse komi). Modal
// results: 1 send or agree, 4 send changed terms, 2 cancel; after 1 and 4
// Rule_Info holds the terms of the active page.
class TDialogGameRequest : public QDialog {
public:
    static constexpr int ResultAgree = 1;
    static constexpr int ResultCancel = 2;
    static constexpr int ResultEdit = 4;
    static constexpr int MaxWhiteYield = 150;
    static constexpr int PageContest = 0;
    static constexpr int PageFriendly = 1;

    TDialogGameRequest(const TZQGOLangDic& lang, const TZQGoResourceMIX& res, const QFont& xbigFont,
                       const QFont& bigFont);

    void set_FirstShow(bool isfirst);
    // 1 only the contest page, 2 only the friendly page, else both.
    void set_PageOnly(int pagemark);
    // -1, or the colour the own user must take on the contest page.
    void set_OnlyCol(int col);
    // The received terms, seen from the receiving side.
    void set_Rule(const TZQGOGameRuleInfo& ruleinfo);
    void set_User(const QString& user_reqinfo, const QString& user_acpinfo);

    bool get_FirstShow() const { return Is_FirstShow; }
    int get_OnlyCol() const { return Only_Col; }
    // The page the terms are read from (PageContest or PageFriendly).
    int get_ActivePage() const;
    void select_Page(int page);

    void Btn_AgreeClick();
    void Btn_EditClick();
    void Btn_CancelClick() { done(ResultCancel); }

    TZQGOGameRuleInfo Rule_Info;

    QWidget* Panel_Title = nullptr;
    QLabel* Label_Req = nullptr;
    QLabel* Label_Acp = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TbSht_Contest = nullptr;
    QWidget* TbSht_FriendShip = nullptr;
    QLabel* Label_CG_HINT = nullptr;
    QComboBox *game_rule_CG = nullptr, *time_base_CG = nullptr, *time_sec_CG = nullptr,
              *time_count_CG = nullptr, *regret_count_CG = nullptr, *stone_col_CG = nullptr;
    QCheckBox *CkBox_Regret_CG = nullptr, *ChkBox_Orbit_CG = nullptr;
    QComboBox *game_rule = nullptr, *game_road = nullptr, *time_base = nullptr,
              *time_sec = nullptr, *time_count = nullptr, *regret_count = nullptr,
              *stone_col = nullptr, *ComBox_Yield = nullptr;
    QCheckBox *CkBox_Regret = nullptr, *ChkBox_Orbit = nullptr, *ChkBox_Yield = nullptr;
    QLineEdit* Edit_WY = nullptr;
    QLabel* Label_WY = nullptr;
    TZQImgGdiBitBtn *Btn_Agree = nullptr, *Btn_Edit = nullptr, *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One page's controls; the friendly page has the extra ones.
    struct PageControls {
        QComboBox *rule, *timeBase, *timeSec, *timeCount, *regretCount, *colour;
        QCheckBox *regret, *orbit;
    };
    PageControls page_Controls(int page) const;
    QWidget* build_Page(int page);
    void fill_Page(int page);
    void read_Page(int page);
    void ChkBox_YieldClick();
    int read_WhiteYield() const;

    const TZQGOLangDic& m_lang;
    bool Is_FirstShow = true;
    int Only_Col = -1;
    int m_pageOnly = 3;
};
