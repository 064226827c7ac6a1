#pragma once

#include "protocol/CZQGoRoomInfo.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TZQGOLangDic;
class TZQGoResourceMIX;

// What the hall sends for a confirmed create-room dialog: the transaction of
// the chosen kind and game and its parameters in their order, all texts.
struct TZQNewRoomRequest {
    enum Kind { None, GameRoom, LessonRoom, RelayedGameRoom, BroadcastRoom };

    Kind kind = None; // None: nothing is to be sent
    int chess_type = 0;
    qint32 trs_id = 0;
    QStringList parameters;

    // The same values by name, for the senders that take them one by one.
    QString description;
    bool is_lock = false;
    bool is_sound = false;
    QString password;
    int relayed_room = -1;

    // The transaction of a kind and game (0 Go, 1 Chinese chess, 2 international chess).
    static qint32 get_TrsId(Kind kind, int chessType);
};

// The modal dialog in which the user picks the kind of room to create, an
// optional numeric password, a description and, for a broadcast room, the
// relayed game it comments on. Modal result 1 confirms, 2 cancels. The caller
// then asks get_NewRoomRequest() what to send; a lesson room while a voice room
// is already open is the caller's to refuse.
class TDialogCrtNewRoom : public QDialog {
public:
    static constexpr int MaxPasswordDigits = 8;
    static constexpr int MaxDescriptionChars = 980;

    // The pack may be null (no pictures); the font is the main window's large one.
    TDialogCrtNewRoom(const TZQGOLangDic& lang, const TZQGoResourceMIX* res, const QFont* bigFont,
                      QWidget* parent = nullptr);
    ~TDialogCrtNewRoom() override;

    // The hall's relayed-game rooms of one game, asked by set_ChsType.
    std::function<QList<TZQGoRoomInfoPtr>(int chessType)> OnGetRelayedRooms;

    void set_UserIsNorm();
    void set_UserIsMng();
    // 1 Chinese chess, 2 international chess, anything else Go.
    void set_ChsType(int chstp);
    int get_ChsType() const { return m_chessType; }
    int get_SelVRGmRmNum() const;
    void to_CrtRmOK();

    // After a result of 1: what to send (kind None when nothing is to be sent).
    TZQNewRoomRequest get_NewRoomRequest() const;

    // Handlers; the kind and password handlers also run on programmatic changes.
    void RdBtn_RmGmClick();
    void RdBtn_RmClsClick();
    void RdBtn_RmBdBocClick();
    void RdBtn_VirGmRmClick();
    void CkBox_PwdClick();
    void Btn_OkClick() { to_CrtRmOK(); }
    void Btn_CancelClick() { done(2); }

    QLabel* Image_DlgBase = nullptr;
    QLabel* Img_ChsType = nullptr;
    QWidget* Panel_Base = nullptr;
    QGroupBox* GpBox_RmType = nullptr;
    QRadioButton* RdBtn_RmGm = nullptr;
    QRadioButton* RdBtn_RmCls = nullptr;
    QRadioButton* RdBtn_RmBdBoc = nullptr;
    QRadioButton* RdBtn_VirGmRm = nullptr;
    QGroupBox* GpBox_RmPwd = nullptr;
    QCheckBox* CkBox_Pwd = nullptr;
    QLabel* Label_Pwd = nullptr;
    QLineEdit* Edit_Pwd = nullptr;
    QCheckBox* CkBox_IsSound = nullptr;
    QGroupBox* GpBox_RmMsg = nullptr;
    QPlainTextEdit* Memo_RmMsg = nullptr;
    QGroupBox* GpBox_RmVR = nullptr;
    QComboBox* CmBox_AllVRRm = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    QList<int> VRRm_List;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_Controls();
    void ini_DlgCtrls();
    void load_VRRoomList(int game);
    void paint_Background();
    void limit_Description();
    // What a room kind shows: the relayed-game list, the sound box, the description.
    void show_KindControls(bool relayedList, bool sound, bool description);

    const TZQGOLangDic& m_lang;
    const TZQGoResourceMIX* m_res;
    int m_chessType = 0;
};
