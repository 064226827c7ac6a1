#pragma once

#include "client/CZQGoFrameInterface.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TZQMainFormFramesInterface;
class TSShapeGroup;
class TZQImgGdiBitBtn;

// The user's own area on page 1 of the main window: a money page, the system
// mails and six buttons that open the competition-area rooms as local tabs.
// Its tab stays hidden; nothing here talks to the server.
class TFmQVArea : public QWidget {
public:
    // Builds a competition-area room frame; its tab page is the frame itself.
    using RoomMaker = std::function<TZQGoFrameInterface*()>;

    struct AreaRoom {
        const char* button;
        const char* caption;
        int room_num;
        int tab_picture;
    };
    static const AreaRoom Rooms[6];

    TFmQVArea(TZQMainFormFramesInterface& main, QWidget* parent);

    // The rooms' makers, handed over by the program; a button without one stays disabled.
    void set_RoomMaker(int roomnum, RoomMaker maker);
    // Opens the room in a new tab that becomes the active page; a room the
    // area opened before and whose tab is still open is shown again instead.
    TZQGoFrameInterface* open_QVGmRoom(int roomnum);

    // One mail: its number, date and content.
    void add_SysMail(const QString& mailid, const QString& date, const QString& content);

    void LstVw_SysMailSelectItem();
    void LstVw_SysMailRightButton();
    void Memo_MailContDblClick();

    QWidget* Panel_LfBase = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* Panel_RtBase = nullptr;
    QLabel* Img_UsBase = nullptr;
    QTabWidget* PgCtrl_UsCtrl = nullptr;
    QWidget *TbSht_UsMny = nullptr, *TbSht_SysMail = nullptr;
    TZQImgGdiBitBtn* RoomButtons[6] = {};
    TSShapeGroup *SShp_UsOwMoney = nullptr, *SShp_UsTrsMny = nullptr, *SShp_UsSendMny = nullptr;
    QLineEdit *LbEdt_Gold = nullptr, *LbEdt_Silver = nullptr, *LbEdt_Copper = nullptr;
    QLineEdit *LbEdt_TrsCount = nullptr, *LbEdt_SdUsid = nullptr, *LbEdt_SdCount = nullptr;
    QComboBox *Cbx_TsMny = nullptr, *Cbx_SdMny = nullptr;
    TZQImgGdiBitBtn *Btn_RefshUsOwMny = nullptr, *Btn_TrsMny = nullptr, *Btn_SdMny = nullptr;
    QTreeWidget* LstVw_SysMail = nullptr;
    QPlainTextEdit* Memo_MailCont = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_RoomButtons();
    void build_MoneyPage();
    void build_MailPage();
    void layout_RightPanel();

    TZQMainFormFramesInterface& m_main;
    std::map<int, RoomMaker> m_makers;
    std::map<int, QPointer<TZQGoFrameInterface>> m_opened;
};
