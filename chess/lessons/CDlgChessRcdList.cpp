/*
 * Fits the shared server list dialog to the recorded lessons of either chess game. A traits struct
 * per game picks the dictionary texts, the category keys and the bean, and game_Traits packs them
 * with the request closures for the base constructor. Requests leave through those closures to the
 * bean; an answered page comes in through add_UnListInfoToList, which turns it into the base's row
 * type and hands it on.
 */
#include "chess/lessons/CDlgChessRcdList.h"

#include "chess/CZQChessTrsBean.h"
#include "client/CMainForm.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"

#include <QtWidgets/QWidget>

#include <iterator>

namespace {

// Declared but not defined, so a game kind without its own specialization fails to compile.
template <TZQChessKind ChessKind> struct RcdListKind;
template <> struct RcdListKind<TZQChessKind::International> {
    static const QString& caption(const TZQGOLangDic& d) { return d.CAP_CPICHS; }
    static const QString& prefix(const TZQGOLangDic& d) { return d.HDSTR_ZQICREC; }
    static const QList<QStringList>& texts(const TZQGOLangDic& d) { return d.ICRCUN_TPTEXTLIST; }
    static const auto& keys(const TZQGOLangDic& d) { return d.ICRCUN_TPKEYLIST; }
    static QString category(const TZQGOLangDic& d, const QString& key) {
        return d.get_ICRecUNTypeCaption(key);
    }
    // The cast gives null when the main window's bean is of another class, so each caller tests
    // the result.
    static TZQChessTrsBean<TZQChessKind::International>* bean(TMainForm& main) {
        return dynamic_cast<TZQChessTrsBean<TZQChessKind::International>*>(&main.get_IChsTrsBean());
    }
};
template <> struct RcdListKind<TZQChessKind::Chinese> {
    static const QString& caption(const TZQGOLangDic& d) { return d.CAP_CPCCHS; }
    static const QString& prefix(const TZQGOLangDic& d) { return d.HDSTR_ZQCCREC; }
    static const QList<QStringList>& texts(const TZQGOLangDic& d) { return d.CCRCUN_TPTEXTLIST; }
    static const auto& keys(const TZQGOLangDic& d) { return d.CCRCUN_TPKEYLIST; }
    static QString category(const TZQGOLangDic& d, const QString& key) {
        return d.get_CCRecUNTypeCaption(key);
    }
    static TZQChessTrsBean<TZQChessKind::Chinese>* bean(TMainForm& main) {
        return dynamic_cast<TZQChessTrsBean<TZQChessKind::Chinese>*>(&main.get_CChsTrsBean());
    }
};

} // namespace

template <TZQChessKind ChessKind>
TZQServListGameTraits TDlgChessRcdList<ChessKind>::game_Traits(TMainForm& main) {
    using K = RcdListKind<ChessKind>;
    const TZQGOLangDic& d = *main.LANG_DIC;
    TZQServListGameTraits traits;
    traits.gameCaption = K::caption(d);
    traits.recordPrefix = K::prefix(d);
    traits.categoryTexts = K::texts(d);
    for (const auto& keys : K::keys(d))
        traits.categoryKeys.append(QList<int>(std::begin(keys), std::end(keys)));
    // Holds the dictionary by reference: the object behind LANG_DIC must outlive every copy of
    // this closure.
    traits.categoryCaption = [&d](const QString& tpkey) { return K::category(d, tpkey); };
    TMainForm* form = &main;
    // The bean is looked up at each request, not kept. Without one the request is dropped and no
    // answer follows.
    traits.ReqList = [form](int key, const QString& text, int pg) {
        if (auto* bean = K::bean(*form))
            bean->dts_CCReqVIDLIST(key, text, pg);
    };
    traits.ReqItem = [form](const QString& id, const QString& pwd) {
        if (auto* bean = K::bean(*form))
            bean->dts_CCReqVIDINFO(id, pwd);
    };
    traits.LockUntilAnswer = true;
    // The inner closure owns a copy of the text, so it needs neither the form nor the dictionary
    // when it runs.
    traits.TellNoMore = [form] {
        const QString text = form->LANG_DIC->MSG_NOMOREDATA;
        form->post_ModalRun([text] { platform::MessageBox::show(text); });
    };
    return traits;
}

// game_Traits is static, so it can run here while the base is still being built.
template <TZQChessKind ChessKind>
TDlgChessRcdList<ChessKind>::TDlgChessRcdList(TMainForm& main)
    : TDialogServItemList(main, TDialogServItemList::Recording, game_Traits(main)) {
    setObjectName(ChessKind == TZQChessKind::International ? QStringLiteral("TDlgIChsRcdList")
                                                           : QStringLiteral("TDlgCChsRcdList"));
}

template <TZQChessKind ChessKind>
void TDlgChessRcdList<ChessKind>::add_UnListInfoToList(int srchkey, const QList<Vid>& unlist) {
    QList<TZQServListItem> rows;
    rows.reserve(unlist.size());
    // The values are matched to the row's fields by position, so their order must follow
    // TZQServListItem.
    for (const Vid& v : unlist)
        rows.append(TZQServListItem{v.vid_id, v.vid_usid, v.vid_name, v.vid_tpid, v.vid_tmlength,
                                    v.vid_langug, v.vid_lktp, v.vid_lkprice, v.vid_updatime});
    TDialogServItemList::add_UnListInfoToList(srchkey, rows);
}

template <TZQChessKind ChessKind> void TDlgChessRcdList<ChessKind>::showEvent(QShowEvent* event) {
    // The base handler runs first, so the two settings after it have the last word.
    TDialogServItemList::showEvent(event);
    set_SrchCtrlEnableForAll(true);
    Panel_ShowInfo->hide();
}

template <TZQChessKind ChessKind> void TDlgChessRcdList<ChessKind>::closeEvent(QCloseEvent* event) {
    // Kept for the next use: the Go list's renewal is not this dialog's.
    QDialog::closeEvent(event);
}

template class TDlgChessRcdList<TZQChessKind::Chinese>;
template class TDlgChessRcdList<TZQChessKind::International>;
