#pragma once

#include "rooms/lessons/CZQLessonRoomFrame.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QBoxLayout;
class QPlainTextEdit;
class QTabWidget;
class TMainForm;
class TZQImgGdiBitBtn;

// Declares one receiver operation of the chess bean as a room's override.
#define ZQ_CHESS_LESSON_OVERRIDE(name, params, args) void name params override;

// What the teacher's and the students' chess lesson rooms of both games
// share: the board panel with its corner buttons, the room's users, panes
// and chat through the lesson kit, the record description, the study dialog,
// the room menu, the title and leaving. Each side adds its board manager and
// its own tools.
class TFrameChessLessonRoom : public TZQLessonRoomFrame {
public:
    TFrameChessLessonRoom(TMainForm& main, int chesskind, int roomtype);
    ~TFrameChessLessonRoom() override;

    int get_ChessType() override { return m_chessKind; }
    void game_goStone(int, int, int) override {}
    void game_goMark(int, int, QChar) override {}
    // The room, and in record mode the record's players, game and result.
    QString get_FrameTitleInfo() override;

    // Opens the game's study dialog on the board's current study record.
    void Btn_RStudyClick() override;
    // A diagram link of either pane, with an id the room holds.
    void open_Diagram(const QString& scmid);
    // The record's description framed by rules; nothing for no lines.
    void show_QPInfo(const QStringList& lines);
    void clear_QPInfo();
    // A record is loaded or studied: it can be saved, and the title names it.
    bool is_RecordMode() const;
    void Btn_RMenuClick() override;

    TZQImgGdiBitBtn* Btn_ShowTools = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TbSht_RmInfo = nullptr;
    QWidget* TbSht_QPInfo = nullptr;
    QPlainTextEdit* Memo_QPInfo = nullptr;

protected:
    QBoxLayout* get_InfoHeader() const { return m_infoHeader; }
    // The record the study dialog opens with.
    virtual QString get_StudyRecord() const = 0;
    // The board follows the board panel's size.
    virtual void resize_Board() = 0;
    virtual int get_BoardMode() const = 0;
    // The record's description lines, full or short (the title's).
    virtual QStringList get_RecordLines(bool simple) const = 0;
    virtual void paint_Coordinates() = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_Layout();
    void build_CornerButtons();
    QWidget* build_InfoPages(QWidget* host);
    void build_Buttons(QWidget* host);

    int m_chessKind;
    QBoxLayout* m_infoHeader = nullptr;
};
