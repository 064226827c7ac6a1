#pragma once

#include "dlgfrms/CDialogGameTerms.h"
#include "go/CZQGOGameRuleInfo.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// The terms of a Go game: the owner composes the first proposal, the other
// player agrees, refuses or changes them. A contest page (board 19, no
// handicap) and a friendly page (size, handicap, reverse komi). After the
// results 1 and 4 Rule_Info holds the terms of the active page.
class TDialogGameRequest : public TDialogGameTerms {
public:
    static constexpr int MaxWhiteYield = 150;
    static constexpr int PageContest = 0;
    static constexpr int PageFriendly = 1;

    TDialogGameRequest(const TZQGOLangDic& lang, const TZQGoResourceMIX& res, const QFont& xbigFont,
                       const QFont& bigFont);

    // 1 only the contest page, 2 only the friendly page, else both.
    void set_PageOnly(int pagemark);
    // -1, or the colour the own user must take on the contest page.
    void set_OnlyCol(int col);
    // The received terms, seen from the receiving side.
    void set_Rule(const TZQGOGameRuleInfo& ruleinfo);

    int get_OnlyCol() const { return Only_Col; }
    // The page the terms are read from (PageContest or PageFriendly).
    int get_ActivePage() const;
    void select_Page(int page);

    void Btn_AgreeClick() override;
    void Btn_EditClick() override;

    TZQGOGameRuleInfo Rule_Info;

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The members that keep one page's controls; the friendly page has the extra ones.
    struct PageControls {
        QComboBox *&rule, *&timeBase, *&timeSec, *&timeCount, *&regretCount, *&colour;
        QCheckBox *&regret, *&orbit;
    };
    PageControls page_Controls(int page);
    QWidget* build_Page(int page);
    void fill_Page(int page);
    void read_Page(int page);
    void ChkBox_YieldClick();
    int read_WhiteYield() const;

    int Only_Col = -1;
    int m_pageOnly = 3;
};
