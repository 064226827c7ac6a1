#pragma once

#include "protocol/CZQGoUserInfo.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

#include <array>
#include <functional>

class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQGoServerListDic;
class TZQImgGdiBitBtn;
class TZQReportListView;

// What the server reports about one user: identity, face, money, per game the
// level, the recent results and the score table, and the rooms the user is in.
// Modeless; it reports what the user asks for through its callbacks.
class TDialogUserInfo : public QDialog {
public:
    static constexpr int ResultSlots = 20;
    static constexpr int ScoreColumns = 4; // total, wins, losses, draws

    // One game page; the three pages share this design.
    struct GamePage {
        QWidget* page = nullptr;
        QLabel* Label_Level = nullptr;
        QLineEdit* Edit_Level = nullptr;
        QLabel* Label_LastGmHead = nullptr;
        QWidget* Panel_UsScrImg = nullptr;
        std::array<QLabel*, ResultSlots> Img_UsScr{};
        TZQImgGdiBitBtn* SBtn_ReqSGF = nullptr;
        QGroupBox* GpBox_Score = nullptr;
        // Rows: now, total, contest games, friendly games.
        std::array<std::array<QLineEdit*, ScoreColumns>, 4> Edit_Score{};
    };
    enum Game { Go = 0, CChs = 1, IChs = 2 };

    TDialogUserInfo(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                    const TZQGoServerListDic& servers, const QList<QPixmap>& icons,
                    const QFont& bigFont, const QFont& normFont);

    // Whether the user may be added to the friends or blocked list (not the own
    // user, not already in either list); asked when the dialog is filled.
    std::function<bool(const QString& usid)> CanAddToLists;
    // The records of one game for the user, first page; the dialog then closes.
    std::function<void(Game game, const QString& usid, const QString& usnick)> OnReqSGF;
    std::function<void(int roomid)> OnEnterRoom;
    // List kind 3 friends, 2 blocked.
    std::function<void(int listkind, const QString& usid)> OnAddToList;

    // The name of the first listed server with that id; USER_PSNOT when none.
    static QString get_ServerName(const TZQGoServerListDic& servers, const TZQGOLangDic& lang,
                                  const QString& serverid);

    void set_UsAllInfo(const ZQGoUserAllInfo& info, const QList<UserPos_Info>& posinfo);
    QString get_LastCtHint(int lstct) const;
    // Slot imgindex of a game: the picture of result code scid (2 win, 1 loss,
    // 0 draw) or, without ispic, an empty slot.
    void set_UsScrImg(Game game, int imgindex, int scid, bool ispic);
    // The result code a slot shows: 2, 1, 0, or -1 for an empty or untouched slot.
    int get_UsScrImg(Game game, int imgindex) const;

    QLabel* Label_LstLoginDtTm = nullptr;
    QLabel* Image_UsFace = nullptr;
    QLineEdit* Edit_UsId = nullptr;
    QLineEdit* Edit_UsNick = nullptr;
    QLineEdit* Edit_UsGroup = nullptr;
    QLineEdit* Edit_VrMoney = nullptr;
    TZQImgGdiBitBtn* Btn_Ok = nullptr;
    QTabWidget* PageControl1 = nullptr;
    std::array<GamePage, 3> Pages;
    QLineEdit* Edit_UsPos = nullptr;
    TZQReportListView* ListView_UsPos = nullptr;
    TZQImgGdiBitBtn* SBtn_ReqCmRm = nullptr;
    TZQImgGdiBitBtn* SBtn_ReqMkFriend = nullptr;
    TZQImgGdiBitBtn* SBtn_ReqPrison = nullptr;

private:
    QWidget* build_Upper(const QFont& bigFont);
    GamePage build_GamePage(const QString& caption, const QFont& bigFont);
    QWidget* build_PosPage(const QList<QPixmap>& icons, const QFont& normFont);
    void fill_GamePage(Game game, int level, int maxct, const QString& recent,
                       const std::array<QString, 3>& scores);
    void add_PosItem(const UserPos_Info& pos);
    void add_ToList(int listkind);
    void ask_ThenClose(const std::function<void()>& request);
    QString get_LevelText(Game game, int level) const;

    const TZQGOLangDic& m_lang;
    const TZQGoResourceMIX& m_res;
    const TZQGoServerListDic& m_servers;
    QPixmap m_emptySlot;
    int Count_Last = 15;
};
