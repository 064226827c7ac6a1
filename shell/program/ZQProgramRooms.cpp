/*
 * Connects the main form to the concrete Go and chess rooms and dialogs, so that it can open them
 * through a table of makers without naming their classes. The table is filled first, partly with
 * lambdas written here and partly by the register_Maker functions of the chess classes, and is
 * then moved into the form. Last, the form receives its Go and chess beans. The TMainForm used
 * here is the one from client/CMainForm.h.
 */
#include "shell/program/ZQProgramRooms.h"

#include "chess/CZQChessTrsBean.h"
#include "chess/lessons/CDlgChessQPStudy.h"
#include "chess/lessons/CFMChessQPPc.h"
#include "chess/lessons/CFrameChessRecdLkOn.h"
#include "chess/lessons/CFrameChessSCLRm.h"
#include "chess/lessons/CFrameChessSclLkOnRm.h"
#include "chess/play/CFrameChessPlayRoom.h"
#include "chess/rooms/CFmChessQVGmLKOnRm.h"
#include "chess/rooms/CFmChessQVGmRm.h"
#include "chess/rooms/CFrameChessVRBocLkOnRm.h"
#include "chess/rooms/CFrameChessVRBocRm.h"
#include "chess/rooms/CFrameChessVRGMRm.h"
#include "client/CMainForm.h"
#include "client/CZQRoomMakers.h"
#include "go/CDialogGameLookOn.h"
#include "go/CFramePlayGoRoom.h"
#include "go/lessons/CFrameRecordLookOn.h"
#include "go/lessons/CFrameSGFMaker.h"
#include "go/lessons/CFrameSchoolRoom.h"
#include "go/lessons/CFrameStudyLookOn.h"
#include "go/rooms/CDialogServSGF.h"
#include "go/rooms/CDialogUserSGF.h"
#include "go/rooms/CFMGOQPPc.h"
#include "go/rooms/CFmGOQVGmLKOnRm.h"
#include "go/rooms/CFmGOQVGmRm.h"
#include "go/rooms/CFrameBocLkOnRoom.h"
#include "go/rooms/CFrameBocRoom.h"
#include "go/rooms/CFrameVitrualGMRoom.h"
#include "go/rooms/CZQGoTrsBean.h"
#include "rooms/bets/CDialogBetInfo.h"

void set_ProgramRooms(TMainForm& form) {
    // The lambdas copy this pointer and run long after this function has returned, so the form
    // must outlive the makers it is given.
    TMainForm* main = &form;
    TZQRoomMakers makers;
    // Nothing is built yet: each call of a maker creates a new object, bound to the main form, and
    // hands back a plain pointer.
    makers.GoStudyDialog = [main]() -> QWidget* { return new TDialogGameLookOn(*main); };
    makers.GoPlayRoom = [main]() -> TZQGoFrameInterface* { return new TFramePlayGoRoom(*main); };
    makers.GoUserSGFDialog = [main]() -> QWidget* { return new TDialogUserSGF(*main); };
    makers.GoServSGFDialog = [main]() -> QWidget* { return new TDialogServSGF(*main); };
    makers.GoQPPcRoom = [main]() -> TZQGoFrameInterface* { return new TFMGOQPPc(*main); };
    makers.GoVRGmRoom = [main]() -> TZQGoFrameInterface* {
        return new TFrameVitrualGMRoom(*main);
    };
    makers.GoBocRoom = [main]() -> TZQGoFrameInterface* { return new TFrameBocRoom(*main); };
    makers.GoBocLkOnRoom = [main]() -> TZQGoFrameInterface* {
        return new TFrameBocLkOnRoom(*main);
    };
    // Unlike the makers around it, this one returns nothing: it passes both nicks and the bets on,
    // and the dialog class does the showing.
    makers.GoBetInfoDialog = [main](const QString& bknick, const QString& wtnick,
                                    const TZQGOBetInfo& bets) {
        TDialogBetInfo::show_For(*main, bknick, wtnick, bets);
    };
    makers.GoSGFMakerRoom = [main]() -> TZQGoFrameInterface* { return new TFrameSGFMaker(*main); };
    makers.GoRecordLookOnRoom = [main]() -> TZQGoFrameInterface* {
        return new TFrameRecordLookOn(*main);
    };
    // Area rooms are looked up by number, so 100 and 200 must match the numbers used by whoever
    // asks for them.
    makers.AreaRooms[100] = [main]() -> TZQGoFrameInterface* { return new TFmGOQVGmRm(*main); };
    makers.AreaRooms[200] = [main]() -> TZQGoFrameInterface* {
        return new TFmGOQVGmLKOnRm(*main);
    };
    makers.GoSchoolRoom = [main]() -> TZQGoFrameInterface* { return new TFrameSchoolRoom(*main); };
    makers.GoStudyLookOnRoom = [main]() -> TZQGoFrameInterface* {
        return new TFrameStudyLookOn(*main);
    };
    // Play rooms are keyed by chess kind and room type together, while the study dialogs below
    // need the kind alone.
    makers.ChessRooms[{ChessKindIChs, RoomTypePlayer}] = [main]() -> TZQGoFrameInterface* {
        return new TFrameICHSPlayRoom(*main);
    };
    makers.ChessRooms[{ChessKindCChs, RoomTypePlayer}] = [main]() -> TZQGoFrameInterface* {
        return new TFrameCCHSPlayRoom(*main);
    };
    makers.ChessStudyDialogs[ChessKindIChs] = [main]() -> QWidget* {
        return new TDlgIChsQPStudy(*main);
    };
    makers.ChessStudyDialogs[ChessKindCChs] = [main]() -> QWidget* {
        return new TDlgCChsQPStudy(*main);
    };
    // These classes enter their own makers, one call per chess kind. All of them must run before
    // the table is moved into the form, or their entries would miss it.
    TFrameICHSVRGMRm::register_Maker(makers, *main);
    TFrameCCHSVRGMRm::register_Maker(makers, *main);
    TFmICVRBocRm::register_Maker(makers, *main);
    TFmCCVRBocRm::register_Maker(makers, *main);
    TFMICQPPc::register_Maker(makers, *main);
    TFMCCQPPc::register_Maker(makers, *main);
    TFmICHSRecdLkOn::register_Maker(makers, *main);
    TFmCCHSRecdLkOn::register_Maker(makers, *main);
    TFrameICHSSCLRm::register_Maker(makers, *main);
    TFrameCCHSSCLRm::register_Maker(makers, *main);
    TFrameICHSSclLkOnRm::register_Maker(makers, *main);
    TFrameCCHSSclLkOnRm::register_Maker(makers, *main);
    TFmICQVGmRm::register_Maker(makers, *main);
    TFmCCQVGmRm::register_Maker(makers, *main);
    TFmICQVGmLKOnRm::register_Maker(makers, *main);
    TFmCCQVGmLKOnRm::register_Maker(makers, *main);
    TFmICVRBocLKOnRm::register_Maker(makers, *main);
    TFmCCVRBocLKOnRm::register_Maker(makers, *main);
    // After the move the local table must not be used again.
    form.set_RoomMakers(std::move(makers));
    // The form takes ownership of each bean, and each bean is built with a reference to that same
    // form.
    form.set_GoTrsBean(std::make_unique<TZQGoTrsBean>(form));
    // The order of the arguments matters: Chinese first, then International.
    form.set_ChessTrsBeans(std::make_unique<TZQChessTrsBean<TZQChessKind::Chinese>>(form),
                            std::make_unique<TZQChessTrsBean<TZQChessKind::International>>(form));
}
