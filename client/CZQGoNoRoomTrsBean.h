/*
 * Accepts the Go room messages of the bean interface and drops them, so that code holding that
 * interface can run without a room behind it. Only two members give real answers: get_NetContext
 * hands out the context passed at construction, and is_RoomInGming forwards the question to the
 * OnIsRoomInGming callback. The owner has to keep the context alive and set the callback; the
 * receivers use neither and change no state.
 */
#pragma once

#include "protocol/CZQGoTrsBeanInterface.h"

#include <functional>

// The Go room bean until the Go rooms come: no such room is ever open, so
// every receiver does nothing, as a receiver does for a room that is not
// open. The main window creates it and sends through its own context.
class TZQGoNoRoomTrsBean : public TZQGoTrsBeanInterface {
public:
    // Keeps a reference, not a copy: the context must outlive the bean.
    explicit TZQGoNoRoomTrsBean(const TZQGONETActionContext& ctx) : m_ctx(ctx) {}

    // The very object given to the constructor, so changes made to the context elsewhere are seen
    // here too.
    const TZQGONETActionContext& get_NetContext() const override { return m_ctx; }

    // Whether a game runs in a room: the main window answers from its play rooms.
    std::function<bool(int)> OnIsRoomInGming;
    // Without a callback the answer is false for each room. The test comes first because calling
    // an empty std::function throws std::bad_function_call.
    bool is_RoomInGming(int rmid) const override {
        return OnIsRoomInGming && OnIsRoomInGming(rmid);
    }

    // The parameters are unnamed because the bodies use none of them. With override, the compiler
    // rejects a receiver whose signature no longer matches the interface, so a change there must
    // be repeated here.
    void dotrs_GoCrtLkOnGmRmRDY(int, const QStringList&, const QString&) override {}
    // In long lists like this one override catches a changed type or count, but not two
    // neighbouring ints that have swapped their meaning; compare the order with the interface when
    // replacing an empty body.
    void dotrs_GoCrtLkOnGmRmSAT(int, const TZQGOGameRuleInfo&, const QList<TZQGoStone>&,
                                const QStringList&, const QString&, const QString&, const QString&,
                                const QString&, int, int, bool, int, int, int, int) override {}
    void dotrs_GoCrtLkOnGmRmOVR(int, const TZQGOGameRuleInfo&, const QString&, const QString&, int,
                                int, const QString&, const QString&, const QList<TZQGoStone>&,
                                const QStringList&, const QString&) override {}
    void dotrs_GoCrtLkOnGmRmRStdSng(int, const TZQGOGameRuleInfo&, const QString&, const QString&,
                                    int, int, const QString&, const QString&,
                                    const QList<TZQGoStone>&, const QStringList&, const QString&,
                                    const QString&, int) override {}
    void dotrs_GoCrtLkOnGmRmRStdPly(int, const TZQGOGameRuleInfo&, const QString&, const QString&,
                                    int, int, const QString&, const QString&,
                                    const QList<TZQGoStone>&, const QStringList&, const QString&,
                                    const QString&, int, const QList<TZQGoStone>&,
                                    const QList<Stone_Mark>&) override {}
    void dotrs_GoRecGmConsultLKON(int, const QString&, const QString&,
                                  const TZQGOGameRuleInfo&) override {}
    // Coming back to a running game is dropped as well: no room is created and no stones are
    // restored from the list.
    void dotrs_GoUsCmBackToGmSelf(int, int, int, int, int, const QString&, bool, const QString&,
                                  const TZQGOGameRuleInfo&, const QList<TZQGoStone>&,
                                  const QStringList&) override {}
    void dotrs_GoUsCmBackToGmOther(int, int, int, int, int, const QString&, const QString&,
                                   const QString&) override {}
    void dts_GORspCrtVRGmRm(int) override {}
    void dts_GORspUPVRGmInfo(int, bool) override {}
    void dts_GORspVRGmStart(int, bool) override {}
    void dts_GORspVRGmOver(int, bool) override {}
    void dts_GORspVRGmSvQP(int, bool) override {}
    void dts_GORspVRGmAuzhBocUsid(int, const QString&) override {}
    void dts_GORspVRGmCmAgn(int, const QString&, const QString&, const QString&, const QString&,
                            const QString&, const QString&, const QString&, int, int, int,
                            const QString&, const QString&, int, bool, const QString&,
                            const QString&, int, int, int, int, const QList<TZQGoStone>&) override {
    }
    // This and the next two receivers take similar but different lists. The lists and the game
    // information come by const reference, so ignoring them copies nothing; a body that keeps them
    // has to make its own copy.
    void dts_GOCrtVRBocRoom(int, int, const ZQGO_GAMEINFO&, int, const QList<TZQGoStone>&, int, int,
                            int, int, const QList<ZQMornaSmcDgm_Info>&) override {}
    void dts_GORspBocMngCnBoc(int, int, const ZQGO_GAMEINFO&, int, const QStringList&,
                              const QList<TZQGoStone>&, int, int, int, int,
                              const QList<ZQMornaSmcDgm_Info>&) override {}
    void dts_GOCrtVRBocLkOnRoom(int, int, const ZQGO_GAMEINFO&, int, const QString&, const QString&,
                                int, int, int, const QList<TZQGoStone>&, const QList<Stone_Mark>&,
                                const QStringList&, const QList<TZQGoStone>&, int, int, int, int,
                                const QList<ZQMornaSmcDgm_Info>&) override {}
    void dts_GORspBOCGmInfoChange(int, const ZQGO_GAMEINFO&) override {}
    void dts_GORspBOCGmStart(int) override {}
    void dts_GORspBOCGoStep(int, int, int, int, int, int, int, int) override {}
    void dts_GORspBOCRegtOne(int) override {}
    void dts_GORspBOCPassOne(int) override {}
    void dts_GORspBocGmOver(int, const QString&, const QString&) override {}
    void dts_GORspBOCMngChgSts(int, int, int) override {}
    void dts_GORspBOCMngGoStep(int, int, int, int) override {}
    void dts_GORspBOCMngAddMark(int, int, int, const QString&) override {}
    void dts_GORspBOCMngClrMark(int) override {}
    void dts_GORspBOCMngBkOne(int, int) override {}
    void dts_GORspBOCMngBk5(int, int) override {}
    void dts_GORspBOCMngBkSt(int) override {}
    void dts_GORspBOCMngGNOne(int, int) override {}
    void dts_GORspBOCMngGN5(int, int) override {}
    void dts_GORspBOCMngGNLst(int, int) override {}
    void dts_GORspBOCMngJump(int, int) override {}
    void dts_GORspBOCMngScmDgm(int, const ZQMornaSmcDgm_Info&) override {}
    void dts_GORspBOCMngMtExtRm(int) override {}
    void dts_GORspBOCMngDelExtRm(int) override {}
    void dts_GORspBOCMngCnBocLkOn(int, const QString&) override {}
    // Record lists and record texts end here too, so an answer that arrives through this bean
    // shows nothing and reports no error.
    void dts_GOSclRspQPLIST(const QString&, int, const QList<ZQGoSGF_Info>&) override {}
    void dts_GOSclRspQPINFO(int, const QString&) override {}
    void dts_GORspVRGmQPList(int, const QList<ZQGoVRGmQPList_Info>&) override {}
    void dts_GORspBocQPList(int, const QList<ZQGoVRGmQPList_Info>&) override {}
    void dts_GORspVRGmQPInfo(int, const QString&, const QList<ZQMornaSmcDgm_Info>&) override {}
    void dts_GORspBocQPInfo(int, const QString&, const QList<ZQMornaSmcDgm_Info>&) override {}

private:
    // Being a reference, it can't be bound to another context later, and it leaves the class
    // without copy assignment.
    const TZQGONETActionContext& m_ctx;
};
