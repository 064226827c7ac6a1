#pragma once

#include "client/CFmQVRoomFrame.h"

#include <QtCore/QList>

class QLabel;

// The competition-area game room of any game (kind 20): the shared room with
// a game tool strip under the board that its corner button shows and hides.
// No game runs here, so every game button stays disabled and only the chat of
// the two players and of manager accounts is shown.
class TFmQVGmRoomFrame : public TFmQVRoomFrame {
public:
    // A button of the game tool strip: its name and caption.
    struct ToolButton {
        const char* name;
        QString TZQGOLangDic::*caption;
    };

    TFmQVGmRoomFrame(TMainForm& main, const TZQQVRoomGame& game,
                     std::initializer_list<ToolButton> tools);

    void reset_WebFont() override;
    void set_CanChat(bool canchat) override;
    void set_RoomNum(int roomnum) override;

    // The tool strip shown or hidden, with the switch's picture and hint to match.
    void Btn_ShowToolsClick();
    // The game buttons as the room's state allows: none while no game runs.
    void set_ButtonOpe();

    TZQImgGdiBitBtn* Btn_ShowTools = nullptr;
    QWidget* Panel_LftBtmToolBase = nullptr;
    QLabel* Image_LftToolBase = nullptr;
    QWidget* Panel_LftBtmTools = nullptr;
    QList<TZQImgGdiBitBtn*> Tool_Buttons;

    // The two players; empty, since no game ever starts here.
    QString Fst_Usid, Sct_Usid, Fst_UsNick, Sct_UsNick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool is_ChatShown(const QString& usid) const override;
    void place_BoardButtons() override;

private:
    void crt_ToolStrip(std::initializer_list<ToolButton> tools);
    void draw_ToolStrip();
};
