#pragma once

#include "client/CZQLessonPlayerInterface.h"
#include "client/CZQSoloRoomFrame.h"
#include "go/CZQGoOrbitJudgeRoom.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "rooms/lessons/CZQLessonPlayerControls.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class QLabel;
class QSlider;
class TDialogGameLookOn;
class TDialogOrbitJudgeShow;
class TMainForm;
class TZQGoStudyRMLookOnMng;
class TZQImgGdiBitBtn;
class TZQLessonPlayback;

// The Go recorded-lesson player (room -100, type 38): the replay board, the
// record's players and result, the information page and the playback
// controls over the lesson playback engine with the Go messages' table.
// Recordings come from the server's list through the main window, or from a
// local file.
class TFrameRecordLookOn : public TZQSoloRoomFrame,
                           public TZQGoOrbitJudgeRoom,
                           public TZQLessonPlayerInterface,
                           public TZQLessonPlayerWidgets {
public:
    explicit TFrameRecordLookOn(TMainForm& main);
    ~TFrameRecordLookOn() override;

    // The room-frame base.
    void reset_GoImg(TZQGoResourceMIX* resmix) override;
    void reset_WebFont() override;
    int get_RoomType() override { return RoomTypeLessonPlayerGo; }
    int get_ChessType() override { return ChessKindGo; }
    void exit_Room() override;
    void set_StoneSoundAffect(bool) override {}
    QString get_FrameTitleInfo() override;
    void toclose_OrbitJudge() override;

    // TZQLessonPlayerInterface
    void toRec_VidListInfo(int srchkey, const QList<TZQServListItem>& vidlist) override;
    void toFree_VdListDlg() override;
    void Load_RecData(const QByteArray& vddata) override;

    // The board operations of the recorded messages; what does not fit the
    // board is dropped.
    void net_AddStone(int x, int y, int col);
    void net_AddMark(int x, int y, QChar chr);
    void net_ClrSGF();
    void net_ResetBDSize(int bdsz);
    void net_LoadSGFString(const QString& sgfstr);
    // A record at a step; a step below 0 is the record's start.
    void net_LoadSGFAtStep(const QString& sgfstr, int stidx);

    void Btn_LoadRecClick();
    void Btn_RStudyClick();
    void toshow_OrbitJudge();
    void show_UsScmDgmDlg(const ZQMornaSmcDgm_Info& dgminfo);

    TZQLessonPlayback& get_Playback() const { return *Playback; }

    TZQGoStudyRMLookOnMng* Mng_LookOn = nullptr;
    TZQLessonPlayback* Playback = nullptr;
    QWidget* Panel_LeftBase = nullptr;
    QWidget* Panel_RightBase = nullptr;
    QWidget* Panel_SGFInfo = nullptr;
    QLabel* Label_SgfInfoHint = nullptr;
    QLabel *Label_BKHint = nullptr, *Label_WTHint = nullptr, *Label_GmTpHInt = nullptr,
           *Label_GmCountHint = nullptr, *Label_RestHint = nullptr;
    QLabel *Label_BKNick = nullptr, *Label_WTNick = nullptr, *Label_GmType = nullptr,
           *Label_GmCount = nullptr, *Label_GMResult = nullptr;
    QSlider* TrackBar_PlySpeed = nullptr;
    TZQImgGdiBitBtn *Btn_LoadRec = nullptr, *Btn_LoadLocalRec = nullptr;
    TZQImgGdiBitBtn *Btn_ROrbit = nullptr, *Btn_RStudy = nullptr, *Btn_RShowNum = nullptr,
                    *Btn_RMenu = nullptr, *Btn_RExtRoom = nullptr;
    TZQImgGdiBitBtn *Btn_ShowCodP = nullptr, *Btn_FullScreenP = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_Board();
    void build_Info(QWidget* host);
    void build_Controls(QWidget* host);
    void build_Buttons(QWidget* host);
    void connect_Playback();
    void show_Colours();
    void show_SGFInfo();
    void open_StudyDialog(int roomnum, const std::function<void(TDialogGameLookOn&)>& fill);
    bool is_BoardPoint(int x, int y) const;

    TMainForm& m_main;
    std::unique_ptr<TZQGoStudyRMLookOnMng> m_board;
    std::unique_ptr<TDialogOrbitJudgeShow> dlg_orbit;
    std::unique_ptr<TZQLessonPlayerControls> m_controls;
};
