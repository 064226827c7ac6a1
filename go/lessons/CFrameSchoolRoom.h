#pragma once

#include "client/CZQGoLessonRoomInterface.h"
#include "controls/CZQRecordStepButtons.h"
#include "go/lessons/CFrameGoLessonRoom.h"
#include "go/rooms/CZQGoRoomReceivers.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>

class QLineEdit;
class QLabel;
class QRadioButton;
class QTabWidget;
class TZQGoStudyRMMng;
class TZQLessonRecorder;
class TZQLessonVoiceSender;
class TZQReportListView;

// The UDP endpoint a student announced; kept, never sent to (voice goes to the relay).
struct UserUDP_Info {
    QString user_id;
    QString user_ip;
    int user_port = 0;
};

// The teacher's tab of a Go lesson (room type 1): the lesson board with its
// stone, mark, record and study tools, whose every operation reaches the
// students through the board's manager, and what every lesson room has.
class TFrameSchoolRoom : public TFrameGoLessonRoom,
                         public TZQGoSchoolRoomInterface,
                         public TZQGoSchoolRoomReceiver,
                         public TZQRecordStepButtons<> {
public:
    explicit TFrameSchoolRoom(TMainForm& main);
    ~TFrameSchoolRoom() override;

    void del_user(const QString& userid) override;
    // Stones and marks come back here for a lesson recording.
    void game_goStone(int px, int py, int stcol) override;
    void game_goMark(int px, int py, QChar addmark) override;
    void set_RoomNum(int roomnum) override;

    // TZQGoLessonRoomInterface
    void add_SysInfo(const QString& msg) override { TFrameGoLessonRoom::add_SysInfo(msg); }
    void set_IsSound(bool issd) override;
    // TZQGoSchoolRoomInterface
    void add_userByIP(const TZQGoUserInfo* usinfo, int usport) override;
    void toRec_UnListInfo(int srchkey, const QList<TZQServListItem>& unlist) override;
    void toFree_UnListDlg() override;
    void dotrs_LoadServerSgfUN(const QString& undata) override;
    // The server's courseware list, opened from the record menu.
    void dotrs_ServerSgfUN();
    // TZQGoSchoolRoomReceiver
    void add_ChatMsgByUsid(const QString& usid, const QString& msg) override;
    void add_ChatMsgByUsid(const QString& usid, int msgid) override;
    void rec_UsScmDgm(const ZQMornaSmcDgm_Info& dgminfo) override;
    void dotrs_LoadServerSGFString(const QString& sgfstring) override;

    void set_BtnStateByMode();
    void set_ClrBoard();
    void set_BoardSize(int bdsz);
    void dotrs_LoadLocalSGF();
    // The main window's server record list, for this room.
    void dotrs_ServerLocalSGF(int rmid);
    void dotrs_LoadLoaclSgfUN();
    // Courseware content: every record the reader accepts is listed, the others dropped.
    void dotrs_LoadSgfUNData(const QByteArray& undata);
    // A courseware row double-clicked: its record on the board.
    void ListView_SgfUnDblClick();
    void Btn_goJumpClick();
    void Btn_StudyClick();
    void Btn_RestoreClick();
    // One of the five tool buttons pressed: the edit mode follows, the others rise.
    void press_Tool(TZQImgGdiBitBtn* tool);
    // Level 23 and above may record a lesson.
    static bool user_CanRec(const TZQGoUserInfo* usinfo);
    // The recording's first message: the board as it is now, by its mode.
    QByteArray crt_FirstRecMessage() const;

    TZQGoStudyRMMng* Mng_LookOn = nullptr;
    // The microphone and the lesson recording, with their buttons.
    TZQLessonVoiceSender* Voice_Sender = nullptr;
    TZQLessonRecorder* Rec_Lesson = nullptr;
    QHash<QString, UserUDP_Info> UserIp_Dic;
    bool Is_Sound = false;
    QString rec_sgfstr;

    QWidget* Panel_Bottom = nullptr;
    // In the board's lower corner: shows or hides the tool bar.
    TZQImgGdiBitBtn* Btn_ShowTools = nullptr;
    QLabel* Image_IsSound = nullptr;
    TZQImgGdiBitBtn* Btn_goJump = nullptr;
    QLineEdit* Edit_GoJump = nullptr;
    TZQImgGdiBitBtn *Btn_BKWTTrs = nullptr, *Btn_AddBlack = nullptr, *Btn_AddWhite = nullptr,
                    *Btn_AddCht = nullptr, *Btn_AddNum = nullptr;
    TZQImgGdiBitBtn *Btn_ClearMark = nullptr, *Btn_Study = nullptr, *Btn_Restore = nullptr,
                    *Btn_LoadSGF = nullptr, *Btn_ClearSGF = nullptr, *Btn_ResetBoard = nullptr;
    QRadioButton* Rbt_BKFirst = nullptr;
    QRadioButton* Rbt_WTFirst = nullptr;
    QMenu* PopMn_ReBdSize = nullptr;
    QMenu* PopMn_GetSGF = nullptr;
    QAction* Mnu_LocalSGF = nullptr;
    QAction* Mnu_ServerSGF = nullptr;
    QAction* Mnu_LocalSGFUN = nullptr;
    QAction* Mnu_ServerSGFUN = nullptr;
    TZQReportListView* ListView_SgfUn = nullptr;
    QList<std::shared_ptr<TZQGoSGFInfo>> SgfUn_List;
    // The room's panes on page 0, the courseware and the record on page 1.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSht_SCLInfo = nullptr;
    QWidget* TabSht_SCLSGFs = nullptr;
    QLabel* Label_SGFInfo = nullptr;

protected:
    // Leaving with a recording running offers to save it first.
    void before_Exit() override;
    // Full screen at the top, the tool bar's button at the bottom, the
    // coordinates above it.
    void place_Corners() override;

private:
    void build_Tools();
    void build_ShowTools();
    void Btn_ShowToolsClick();
    void show_ToolPictures();
    void show_ToolSkins();
    void build_Pages();
    void build_Recording(QBoxLayout* row);
    void rec_Diagram(const QString& scmid);
    void rec_LoadedRecord();
    // The record step for a first message: moves played, else whether the setup shows.
    int get_RecStepIndex() const;
    void build_Menus();
    void build_Courseware();
    void connect_Navigation();
    QList<TZQImgGdiBitBtn*> get_ToolGroup() const;
    void after_Load(int result);
    // A file to open; empty when none was chosen or the room closed meanwhile.
    QString ask_OpenPath(const QString& folder, const QString& filter);
};
