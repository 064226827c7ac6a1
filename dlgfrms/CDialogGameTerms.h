#pragma once

#include <QtWidgets/QDialog>

class QFont;
class QImage;
class QLabel;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// What the Go and the chess game-terms dialogs share: the two players over
// the terms, the page control, and the row of send or agree, send changed
// terms and cancel. Modal results: 1 send or agree, 4 send changed terms,
// 2 cancel.
class TDialogGameTerms : public QDialog {
public:
    static constexpr int ResultAgree = 1;
    static constexpr int ResultCancel = 2;
    static constexpr int ResultEdit = 4;

    // A first showing proposes; a later one answers received terms.
    void set_FirstShow(bool isfirst);
    bool get_FirstShow() const { return Is_FirstShow; }
    void set_User(const QString& user_reqinfo, const QString& user_acpinfo);

    virtual void Btn_AgreeClick() = 0;
    virtual void Btn_EditClick() = 0;
    void Btn_CancelClick() { done(ResultCancel); }

    QWidget* Panel_Title = nullptr;
    QLabel *Label_Req = nullptr, *Label_Acp = nullptr;
    QTabWidget* PageControl1 = nullptr;
    TZQImgGdiBitBtn *Btn_Agree = nullptr, *Btn_Edit = nullptr, *Btn_Cancel = nullptr;

protected:
    // The players' title and the (empty) page control.
    TDialogGameTerms(const TZQGOLangDic& lang, const QFont& xbigFont, const QFont& bigFont);
    // The button row, under the pages the derived dialog has built.
    void add_Buttons(const TZQGoResourceMIX& res, const QFont& bigFont);

    static void set_TextColour(QLabel* label, quint32 colour);
    // A picture as the widget's background; nothing when there is none.
    static void paint_Background(QWidget* widget, const QImage& picture);

    const TZQGOLangDic& m_lang;
    bool Is_FirstShow = true;

private:
    QVBoxLayout* m_column = nullptr;
};
