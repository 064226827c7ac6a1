#pragma once

#include "chess/CZQChessDef.h"
#include "dlgfrms/CDialogGameTerms.h"

#include <functional>

class QCheckBox;
class QComboBox;
class TZQGoUserInfo;

// The terms of a chess game of either kind: game type, total time, time per
// move, countdown, colour and take-backs. After the result 1 on a first
// showing, and after 4, Rule_Info holds the terms of the controls; after 1
// on a received proposal it keeps the received terms.
template <TZQChessKind Kind> class TDlgChessGmConsult : public TDialogGameTerms {
public:
    using Rule = TZQChessGameRuleInfo<Kind>;
    // Colours as stored: 1 the side that moves first, 2 black, 0 random.
    static constexpr int ColourFirst = 1, ColourBlack = 2, ColourRandom = 0;

    TDlgChessGmConsult(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                       const TZQGoUserInfo& self, const QFont& xbigFont, const QFont& bigFont);

    void set_RuleInfo(const Rule* ruif);
    void set_UserNick(const QString& user_reqinfo, const QString& user_acpinfo) {
        set_User(user_reqinfo, user_acpinfo);
    }
    // Locks the game type: 2 friendly, anything else contest.
    void set_GmTypeOnly(int gmtype);
    // The message box of the time check; tests replace it.
    std::function<void(const QString&)> OnShowMessage;

    void Btn_AgreeClick() override;
    void Btn_EditClick() override;

    Rule Rule_Info;
    // The other player, set by the caller before showing; not owned.
    const TZQGoUserInfo* user_other = nullptr;

    QComboBox *CBox_GmType = nullptr, *CBox_AllTime = nullptr, *CBox_StepTime = nullptr,
              *CBox_SecTime = nullptr, *CBox_StCol = nullptr, *CBox_RegCount = nullptr;
    QCheckBox* CkBox_Regret = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill_FromRule();
    void read_Controls();
    void apply_ColourRule();
    void check_Times(QComboBox* changed);
    int level_Of(const TZQGoUserInfo& user) const;

    const TZQGoUserInfo& m_self;
    bool m_checking = false;
};

extern template class TDlgChessGmConsult<TZQChessKind::Chinese>;
extern template class TDlgChessGmConsult<TZQChessKind::International>;
