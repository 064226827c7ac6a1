#pragma once

#include <QtWidgets/QDialog>

class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class TZQGOLangDic;

// Corrects both sides' clocks of a relayed game: main time left and periods
// left. The first side is the one that moves first. Modal results: 1 OK with
// the four fields read, 2 Cancel (also the window's close).
class TDlgEditGmTime : public QDialog {
public:
    static constexpr int ResultOk = 1;
    static constexpr int ResultCancel = 2;

    TDlgEditGmTime(const TZQGOLangDic& lang, const QFont& bigFont, QWidget* owner = nullptr);

    // chesstype 1 Go, 2 Chinese chess, anything else international chess.
    void ini_TmShowInfo(int chesstype, int fsrmtm, int fssct, int scrmtm, int scsct);

    void Btn_OKClick();
    void Btn_CancelClick() { done(ResultCancel); }
    void reject() override { done(ResultCancel); }

    int Fst_Time = -1;
    int Fst_SecCt = -1;
    int Sct_Time = -1;
    int Sct_SecCt = -1;

    QLabel* Label_FstTmInfo = nullptr;
    QLabel* Label_SctTmInfo = nullptr;
    QLineEdit* Edit_FSTTIME = nullptr;
    QLineEdit* Edit_SCTTIME = nullptr;
    QLineEdit* Edit_FSTSECCT = nullptr;
    QLineEdit* Edit_SCTSECCT = nullptr;
    QLabel* Label_GMMTTM = nullptr;
    QLabel* Label_GMMTSCT = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

private:
    bool read_Fields();

    const TZQGOLangDic& m_lang;
};
