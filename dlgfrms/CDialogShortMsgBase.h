#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>

class QFont;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// What the compose and the receive dialog of a short message share: the other
// user's id and nickname, the message to send with its OK and Cancel buttons,
// Alt+Enter to send and Esc to close. Each tells its owner once when it closes;
// the owner frees it later, never inside that notice.
class TDialogShortMsgBase : public QWidget {
public:
    static constexpr int MaxMsgLength = 100;

    // The text to send to sdus_id; the dialog closes afterwards.
    std::function<void(const QString& usid, const QString& text)> OnSend;
    // The dialog closed; its dlg_id comes along.
    std::function<void(int dlgid)> OnClosed;

    // The id under which the owner registered the dialog.
    int dlg_id = -1;
    // The other user, to whom the message or reply goes.
    QString sdus_id;

    // Sends what the memo holds, or shows the empty-message text and stays.
    void Btn_OKClick();
    // Keeps a memo at MaxMsgLength characters, whatever is typed or pasted.
    static void limit_MemoLength(QPlainTextEdit* memo);

    QLabel* Image_FmBG = nullptr;
    QLabel* Label_SdID = nullptr;
    QLineEdit* Edit_SdID = nullptr;
    QLabel* Label_SdNick = nullptr;
    QLineEdit* Edit_SdNick = nullptr;
    QPlainTextEdit* Memo_SdMsg = nullptr;
    TZQImgGdiBitBtn* Btn_OK = nullptr;
    TZQImgGdiBitBtn* Btn_Cancel = nullptr;

protected:
    // idHint heads the id line; emptyText is shown for a message of blanks.
    TDialogShortMsgBase(const TZQGOLangDic& lang, const TZQGoResourceMIX& res,
                        const QFont& bigFont, QSize clientSize, const QString& idHint,
                        const QString& emptyText);
    // Shows the other user; the nickname may be empty.
    void show_User(const QString& usid, const QString& usnick);
    QPlainTextEdit* add_Memo(const char* name);
    // The rows between the user and the message to send.
    QGridLayout* m_rows = nullptr;
    const TZQGOLangDic& m_lang;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* add_ReadOnlyLine(const char* name);
    QString m_emptyText;
    // The memo to send, only ever compared with the object an event is for.
    const QObject* m_sendMemo = nullptr;
    bool m_closeTold = false;
};
