/*
 * Feeds arbitrary bytes in chunks through the updater's receive buffer and handles the messages
 * that come out. One object is both the sink of the buffer and the form interface: a message
 * reaches opt_netcommand, goes to the reply handler together with that object, and can come back
 * as a file list or as file contents. Contents are inflated and read for a version in memory.
 */
#include "fuzz/FuzzByteStream.h"
#include "platform/fileversion/FileVersion.h"
#include "platform/inflate/ZlibInflater.h"
#include "updater/CZQGONETTransUpGradeRoot.h"
#include "updater/CZQGoUpGradeInstaller.h"
#include "updater/CZQGoUpGradeUtils.h"
#include "updater/CZQGoUpdtFormInterface.h"

#include <cstddef>
#include <cstdint>

namespace {

// Reads the replies as the updater window does, short of writing files.
struct ReplyReader : TZQGoUpdtFormInterface, TZQGoNetReceiveSink {
    void net_SendMsg(const QByteArray&) override {}
    void set_LastFileList(const QStringList& fnmlist, const QStringList&) override {
        for (const QString& name : fnmlist)
            TZQGoUpGradeInstaller::get_TargetName(name);
    }
    void set_ReplaceFile(const QString& fname, const QByteArray& fcont) override {
        // The throw leaves before the contents of a file without a target name are inflated.
        if (TZQGoUpGradeInstaller::get_TargetName(fname).isEmpty())
            throw TZQGoUpGradeRefused("name");
        platform::ZlibInflater::Result result;
        // result is not consulted, so whatever output there is goes on to the version reader.
        const QByteArray file = platform::ZlibInflater::inflateAll(fcont, 1 << 20, &result);
        platform::FileVersion::fromBytes(file);
    }
    void to_RecServNotWork(const QString&) override {}
    void opt_Error(int) override {}
    void show_MsgRecLength(int, int, int) override {}
    void opt_netcommand(TZQGONETSERMessage& msginfo) override {
        TZQGONETTransUpGradeRoot::do_ReceiveTrs(*this, msginfo);
    }
    void net_StreamBroken() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplyReader reader;
    TZQGoUpGradeUtils buffer(reader);
    feed_InChunks(buffer, data, size);
    return 0;
}
