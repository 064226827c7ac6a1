#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <algorithm>

namespace platform {
class PeResourceFile;
}

// A board cursor: its picture and hot spot, ready for a QCursor.
struct ZQGO_CURSOR {
    QImage image;
    QPoint hotSpot;
};

// Every picture, sound, animation and text file of the client, taken from the
// resource libraries beside the program and kept for the whole run. Pictures
// are decoded once; the "current" pointers point into the pack's own lists.
class TZQGoResourceMIX {
public:
    // Builds the pack from the libraries in the program folder (ending with a
    // separator); the caller then reads res_OK.
    explicit TZQGoResourceMIX(const QString& filepath);
    ~TZQGoResourceMIX();
    TZQGoResourceMIX(const TZQGoResourceMIX&) = delete;
    TZQGoResourceMIX& operator=(const TZQGoResourceMIX&) = delete;

    const QImage* get_BoardImg() const { return img_showbg; }
    const QImage* get_BKStoneImg() const { return img_showbkstone; }
    const QImage* get_WTStoneImg() const { return img_showwtstone; }
    // Null for an unknown key; the picture stays the pack's.
    const QImage* get_UsFace(const QString& faceid) const;
    const QImage* get_UsFace() const;

    // An index outside the list leaves the current picture as it is.
    void set_BoardImg(int index);
    void set_StoneImg(int index);
    void set_CCHsSkinShadow(int shdidx);
    void set_CCHsSkinBD3D(int bd3didx);

    // What a skin choice of the settings draws with: the stones' shadow
    // offset in pixels (choice 0 and below: none) and the board's 3D depth.
    static int go_ShadowOf(int choice) { return choice <= 0 ? 0 : choice + 6; }
    static int cchs_ShadowOf(int choice) { return choice <= 0 ? 0 : choice + 7; }
    static int board3D_DepthOf(int choice) { return std::max(0, choice) * 15; }

    // Pictures ready for anti-aliased drawing; a null image for no input.
    static QImage trsTBmpToGdipGrpcs(const QImage& srcpic);
    static QImage trsTPngToGdipGrpcs(const QImage& srcpic);
    static QImage trsTPicToGdipGrpcs(const QImage& srcpic);

    void load_res();
    void load_TerritoryDll();
    void load_boards();
    void load_stones();
    void load_ssbutton();
    void load_icons();
    void load_sounds();
    void load_inifile();
    void load_faces();
    void load_bkimgs();
    void load_flash();
    void load_usfaces();
    void load_ccres();
    void load_icres();
    void save_ToolBtnImgs();
    void del_faces();
    void del_flash();
    void clr_ccStones();
    void clr_icBoardAndStones();

    // state
    QString file_path;
    bool res_OK = true;
    int bagnum = 0;
    int stnnum = 0;

    // Go boards and stones
    QList<QImage> img_bg;
    const QImage* img_showbg = nullptr;
    QList<QImage> imgstone_bk, imgstone_wt;
    const QImage* img_showbkstone = nullptr;
    const QImage* img_showwtstone = nullptr;
    int now_shadow = 9;
    int now_board3d = 45;
    bool is_mouseCrt = true;

    // image lists and animation
    QImage listbmp_rmic, listbmp_usty, listbmp_uspos;
    QByteArray atimg_wait; // a GIF file, for an animation player

    // sounds: each a complete wave file
    QByteArray WAVEHANDLE_GO, WAVEHANDLE_PASS, WAVEHANDLE_EATONE, WAVEHANDLE_EATMORE;
    QByteArray WAVEHANDLE_REQ, WAVEHANDLE_CCREQ, WAVEHANDLE_ICREQ, WAVEHANDLE_CSPF;
    QByteArray WAVEHANDLE_QZY, WAVEHANDLE_GMBEGIN, WAVEHANDLE_BGSCT;
    QByteArray WAVEHANDLE_CT4, WAVEHANDLE_CT3, WAVEHANDLE_CT2, WAVEHANDLE_CT1;
    QByteArray WAVEHANDLE_S58M, WAVEHANDLE_S55M, WAVEHANDLE_S50M, WAVEHANDLE_S40M;
    QByteArray WAVEHANDLE_S30M, WAVEHANDLE_S28M, WAVEHANDLE_S25M, WAVEHANDLE_S20M;
    QByteArray WAVEHANDLE_S10M, WAVEHANDLE_S8M, WAVEHANDLE_S5M;
    QByteArray WAVEHANDLE_S9, WAVEHANDLE_S8, WAVEHANDLE_S7, WAVEHANDLE_S6, WAVEHANDLE_S5;
    QByteArray WAVEHANDLE_S4, WAVEHANDLE_S3, WAVEHANDLE_S2, WAVEHANDLE_S1;
    QByteArray WAVEHANDLE_CC_SEL, WAVEHANDLE_CC_GO, WAVEHANDLE_CC_EAT, WAVEHANDLE_CC_CHK;
    QByteArray WAVEHANDLE_IC_SEL, WAVEHANDLE_IC_GO, WAVEHANDLE_IC_EAT, WAVEHANDLE_IC_CHK;

    // cursors
    ZQGO_CURSOR CURSOR_BK, CURSOR_WT, CURSOR_ZQ;

    // OK and NO, faces, backgrounds, results, money
    QImage bmp_OK, bmp_NO;
    QStringList face_names;
    QList<int> face_counts;
    QList<QImage> bkimg_login;
    QImage bkimg_ivtdlg;
    QImage bgimg_gocstbase, bgimg_gocstvs, bgimg_cccstbase, bgimg_cccstvs;
    QImage bgimg_iccstbase, bgimg_iccstvs;
    QImage uscrimg_win, uscrimg_fail, uscrimg_stdoff;
    QImage trs_virmoney, trs_vmnmax;

    // skins
    QList<QImage> bak_bmpList;
    QImage bak_mainbtn;
    QImage BTNBKIMG_DSB;
    QImage BTNBKDARK_NM, BTNBKDARK_HOT, BTNBKDARK_PRS;
    QImage BTNBKLGTA_NM, BTNBKLGTA_HOT, BTNBKLGTA_PRS;
    QImage BTNBKLGTB_NM, BTNBKLGTB_HOT, BTNBKLGTB_PRS;

    // user pictures
    QHash<QString, QImage> User_FaceImg;
    QString first_facekey;

    // bets and invitations
    QImage BetImg_BK, BetImg_BKS, BetImg_WT, BetImg_WTS, BetImg_Split;
    QImage BebBmp_Money, BebBmp_NowMoney, BebBmp_NowTool;
    QImage Invate_Go, Invate_CChs, Invate_IChs;

    // tool pictures
    QImage WHOLE_TRSPNG;
    QList<QImage> DirectBtnList, DirectBtnAList;
    QList<QImage> NormToolsBtnList, NormToolsBtnAList;
    QList<QImage> BtnIconList, BtnIconAList;

    // Chinese chess
    QImage CC_ChuHe, CC_HanJie;
    QList<QList<QImage>> CC_StoneList;
    QList<QImage> CC_MenuStoneList;
    int CC_NowBdImgIdx = 0;
    int CC_NowStImgIdx = 0;
    int CC_NowShaDow = 0;
    int CC_Board3D = 45;

    // international chess
    QList<QList<QImage>> IC_BoardList;
    QList<QList<QImage>> IC_PtStoneList, IC_3DStoneList;
    QList<QImage> IC_NMStoneList;
    QList<QImage> IC_MenuStoneList;
    QImage IC_3DSHADOW, IC_LTMARKDST, IC_LTMARKSRC, IC_DKMARK, IC_MOVMARK, IC_MOVMARKSRC;
    int IC_NowBdImgIdx = 0;
    int IC_NowStImg3DIdx = 0;
    int IC_NowStImg2DIdx = 0;
    bool IC_IsStone3D = true;
    int IC_NowShaDow = 0;
    bool IC_StoneMove = false;

private:
    class Library;
    void free_AllRes();
    bool open_Library(Library& library, const char* name, const char* notFoundText = "Not Found!");
    void report_Fault(const QString& text);
    void fail_Silently(const QString& why);
};
