#pragma once

#include <QtWidgets/QDialog>

class QFont;
class QLabel;
class TZQGOLangDic;
class TZQGoFrameInterface;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// The scores of a territory estimate, shown by the lecture, broadcast and
// recorded-lesson rooms. Owned by its room; closing hides it, and the room
// shows it again for the next estimate.
class TDialogOrbitJudgeShow : public QDialog {
public:
    TDialogOrbitJudgeShow(const TZQGOLangDic& dic, const TZQGoResourceMIX& res,
                          const QFont& bigFont, TZQGoFrameInterface* ownerRoom);

    // Scores, and the stones captured in play: black's captures are white stones.
    // The judged-dead counts are taken and not shown.
    void set_OrbitInfo(int bksc, int wtsc, int bkjdgdead, int wtjdgdead, int bkdead, int wtdead);
    void Btn_CloseClick();

    QLabel* Image_FmBG = nullptr;
    QLabel* Label_BKHint = nullptr;
    QLabel* Label_WTHint = nullptr;
    QLabel* Label_SCHint = nullptr;
    QLabel* Label_DeadHint = nullptr;
    QLabel* Label_BKSC = nullptr;
    QLabel* Label_WTSC = nullptr;
    QLabel* Label_BKDead = nullptr;
    QLabel* Label_WTDead = nullptr;
    QLabel* Shp_Res = nullptr;
    TZQImgGdiBitBtn* Btn_Close = nullptr;

    // Every way of closing ends here: the owning room takes the estimate off
    // its board, and the dialog hides.
    void reject() override;

private:
    void FormClose();

    QLabel* add_Label(const char* name, const QRect& bounds, const QFont& font, bool bold,
                      const QColor& colour, const QString& text);

    TZQGoFrameInterface* m_room = nullptr;
    QString m_blackPrefix, m_whitePrefix, m_overText;
};
