#include "protocol/CZQGONETSERCodeUtils.h"
#include "protocol/CZQGONETSERNullObject.h"
#include "protocol/CZQGONETTransActionRoot.h"
#include "protocol/CZQGoFrameHallInterface.h"
#include "protocol/CZQGoMainFormInterface.h"
#include "protocol/actions/CZQGONETActionCatalogue.h"

#include <cstddef>
#include <cstdint>

namespace {

// Receivers that only touch what they are given.
struct NullMain : TZQGoMainFormInterface {
    void net_SendMsg(const QByteArray&) override {}
    void opt_Error(int) override {}
    QString get_SelfUserId() const override { return {}; }
    void dotrs_LoginOk() override {}
    void dotrs_LoginFail() override {}
    void dotrs_RecInfoOver() override {}
    void dotrs_UsInfoUpdate(TZQGoUserInfoPtr newuser) override { (void)newuser->user_id.size(); }
    int dotrs_RmInfoUpdate(TZQGoRoomInfoPtr newrm) override { return newrm->room_num & 1 ? 1 : 2; }
    void dotrs_UserEnterRoom(int, const QString&) override {}
    void dotrs_UserExitRoom(int, const QString&) override {}
    void dotrs_RecServDelRoom(int) override {}
    void dotrs_UDPOK() override {}
    void do_ReceiveUsCmd(const QString&, const QString&) override {}
    void dotrs_ShowChatMsg(int, const QString&, const QString&) override {}
    void dotrs_ShowChatMsg(int, const QString&, int) override {}
    void dotrs_GetRspUserAllInfo(const ZQGoUserAllInfo&, const QList<UserPos_Info>&) override {}
    void dotrs_GetRspUserPostion(const QString&, const QString&, const QString&, int,
                                 const QList<UserPos_Info>&) override {}
    void dotrs_RspAddUserToSAct(int, TZQGoUserInfoPtr) override {}
    void dotrs_RspDelUserToSAct(int, const QString&) override {}
    void dotrs_RspAppTrsVirMoney(const QString&, const QString&, const QString&,
                                 const QString&) override {}
    void dotrs_RspTrsVirMoney(const QString&) override {}
    void dotrs_RspUserSetInfo(const USER_SETTING&) override {}
    void dotrs_UserRecSendShortMsg(const QString&, const QString&) override {}
    void dotrs_UserRecTickOffRm(int, bool) override {}
    void dotrs_UserRecForbidMsg(int, bool) override {}
    void dotrs_UserRecPermitMsg(int) override {}
    void dotrs_UserBeTickOffPtForm() override {}
    void dotrs_UserBeForbitMsgAll() override {}
    void net_GMRMNtMngResult(int, int) override {}
    void dotrs_NtMngBeCalled(int, const QString&, int) override {}
    void dts_RecSmcDgm(int, const ZQMornaSmcDgm_Info&) override {}
};

struct NullHall : TZQGoFrameHallInterface {
    void user_Add(int, const TZQGoUserListManager& userlist) override { (void)userlist.count(); }
    void user_Delete(int, const QString&) override {}
    int roomAll_Add(const TZQGoRoomListManager& roomlist) override { return int(roomlist.count()); }
};

// Every head code some rule of the catalogue names, so that most inputs reach a reader.
const QList<qint32>& catalogueHeads() {
    static const QList<qint32> heads = [] {
        QList<qint32> all;
        for (const auto* family : TZQGONETActionCatalogue::get_Families()) {
            for (const auto& cls : family->classes) {
                for (const auto& rule : cls.rules)
                    all.append(QList<qint32>(rule.codes.begin(), rule.codes.end()));
            }
        }
        return all;
    }();
    return heads;
}

} // namespace

// Byte 0 picks a head code of the catalogue, byte 1 the message type, the
// rest is decoded as the body.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const auto& heads = catalogueHeads();
    TZQGONETSERMessage msg;
    msg.MSG_Type = std::make_shared<TZQGONETSERIntegerObject>(qint32(data[1] % 4));
    msg.MSG_Head = std::make_shared<TZQGONETSERSequenceObject>(QList<TZQGONETSERObjectPtr>{
        std::make_shared<TZQGONETSERIntegerObject>(heads[data[0] % heads.size()])});
    msg.MSG_Body = TZQGONETSERCodeUtils::decodeSEROBJ(
        QByteArrayView(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2)));
    msg.MSG_Body_ATTTCH = std::make_shared<TZQGONETSERNullObject>();

    static NullMain main;
    static NullHall hall;
    const TZQGONETActionContext ctx{&TZQGONETActionCatalogue::get_Tables(), &main, &hall};
    TZQGONETTransActionRoot::do_ReceiveTrs(ctx, msg);
    return 0;
}
