// The updater's requests and replies: frames from the independent encoder of
// tests/peers/tlv.py go through the receive buffer and the router to a
// recording window; the requests are decoded again.
#include "tests/support/TlvJson.h"
#include "updater/CZQGONETTransUpGradeRoot.h"
#include "updater/CZQGoServerListDic.h"
#include "updater/CZQGoUpGradeInstaller.h"
#include "updater/CZQGoUpGradeUtils.h"
#include "updater/CZQGoUpServerChoice.h"
#include "updater/CZQGoUpdtFormInterface.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariantList>

#include <gtest/gtest.h>

namespace {

// Stands at both ends: the receive buffer hands it whole messages, opt_netcommand() passes them to
// the router, and the router calls back into the methods that record. One line in calls is thus
// the outcome of the whole path.
struct RecordingForm : TZQGoUpdtFormInterface, TZQGoNetReceiveSink {
    QStringList calls;
    QList<QByteArray> contents;
    QList<QByteArray> sent;
    QList<float> progress;

    void net_SendMsg(const QByteArray& Buf) override { sent << Buf; }
    void set_LastFileList(const QStringList& names, const QStringList& versions) override {
        calls << QStringLiteral("list %1 | %2").arg(names.join(','), versions.join(','));
    }
    // The name "refused" plays an installer that rejects the file. The exception passes through
    // the router, which has to turn it into error 1001.
    void set_ReplaceFile(const QString& fname, const QByteArray& fcont) override {
        if (fname == QLatin1String("refused"))
            throw TZQGoUpGradeRefused("refused");
        calls << QStringLiteral("file ") + fname;
        contents << fcont;
    }
    void to_RecServNotWork(const QString& msg) override { calls << QStringLiteral("500 ") + msg; }
    void opt_Error(int errorcode) override { calls << QStringLiteral("error %1").arg(errorcode); }

    void show_MsgRecLength(int, int, int) override {}
    // The size check keeps a zero length from being divided by.
    void show_FrameProgress(int msgsize, int recsize) override {
        if (msgsize > 0)
            progress << float(recsize) / float(msgsize);
    }
    void opt_netcommand(TZQGONETSERMessage& msginfo) override {
        TZQGONETTransUpGradeRoot::do_ReceiveTrs(*this, msginfo);
    }
    void net_StreamBroken() override { calls << QStringLiteral("broken"); }
};

// Frames of the JSON messages, encoded by tlv.py.
QByteArray frames_Of(const QStringList& messages) {
    QByteArray bytes;
    // One line of hex comes back per message. Joined without a gap, the frames look like several
    // replies arriving in one read.
    for (const QString& hex : tlvjson::run_Python(QStringLiteral("encode"), messages))
        bytes += QByteArray::fromHex(hex.toLatin1());
    return bytes;
}

QString decoded(const QByteArray& frame) {
    // If the decoder prints nothing, the result is an empty string and the comparison fails, where
    // front() on an empty list would be undefined.
    const QStringList lines = tlvjson::run_Python(QStringLiteral("decode"), {frame.toHex()});
    return lines.isEmpty() ? QString() : lines.front();
}

} // namespace

TEST(UpGradeProtocol, RepliesAreRoutedByHeadAndTypeAndUnreadableOnesReportError) {
    struct Case {
        const char* message;
        const char* call; // nullptr: ignored
    };
    // A message is [type, [head], body, null]. Replies have type 1, and another type or an unknown
    // head is ignored. A known head with a body of the wrong shape gives error 1001, but a null
    // body is ignored for the file list and an error for head 500. Extra fields in a list entry
    // are skipped, as the 7 after "b" shows.
    const Case cases[] = {
        {R"([{"i":1},[{"i":200}],[[{"s":"a.dll"},{"s":"1.0"}],[{"s":"b"},{"s":""},{"i":7}]],null])",
         "list a.dll,b | 1.0,"},
        {R"([{"i":1},[{"i":200}],[],null])", "list  | "},
        {R"([{"i":2},[{"i":200}],[[{"s":"a"},{"s":"1"}]],null])", nullptr},
        {R"([{"i":1},[{"i":200}],null,null])", nullptr},
        {R"([{"i":1},[{"i":200}],{"s":"x"},null])", "error 1001"},
        {R"([{"i":1},[{"i":200}],[[{"s":"a"}]],null])", "error 1001"},
        {R"([{"i":1},[{"i":200}],[[{"s":"a"},{"i":1}]],null])", "error 1001"},
        {R"([{"i":1},[{"i":400}],[{"s":"f.txt"},{"raw":4,"hex":"ff00fe80"}],null])", "file f.txt"},
        {R"([{"i":1},[{"i":400}],[{"s":"f.txt"},{"i":5}],null])", "error 1001"},
        {R"([{"i":1},[{"i":400}],[{"s":"refused"},{"s":"x"}],null])", "error 1001"},
        {R"([{"i":0},[{"i":400}],[{"s":"f.txt"},{"s":"x"}],null])", nullptr},
        {R"([{"i":1},[{"i":500}],{"s":"closed for the night"},null])", "500 closed for the night"},
        {R"([{"i":1},[{"i":500}],{"i":3},null])", "error 1001"},
        {R"([{"i":1},[{"i":500}],null,null])", "error 1001"},
        {R"([{"i":1},[{"i":600}],{"s":"x"},null])", nullptr},
        {R"([{"i":1},[{"i":-1}],{"s":"x"},null])", nullptr},
    };
    QStringList messages;
    for (const Case& c : cases)
        messages << QString::fromLatin1(c.message);
    const QList<QString> hexes = tlvjson::run_Python(QStringLiteral("encode"), messages);
    // The loop below uses one index for both lists, so a message that failed to encode must stop
    // the test here.
    ASSERT_EQ(hexes.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < hexes.size(); ++i) {
        SCOPED_TRACE(cases[i].message);
        // A fresh form and buffer for each message, so that an unreadable one cannot affect the
        // next.
        RecordingForm form;
        TZQGoUpGradeUtils buffer(form);
        buffer.trs_NetReceive(QByteArray::fromHex(hexes[i].toLatin1()));
        EXPECT_EQ(form.calls,
                  cases[i].call ? QStringList{QString::fromLatin1(cases[i].call)} : QStringList{});
    }
}

TEST(UpGradeProtocol, TwoRepliesInOneReadKeepTheirOrderAndRawBytes) {
    RecordingForm form;
    TZQGoUpGradeUtils buffer(form);
    // The bytes c3 28 are not valid UTF-8 and would not survive a detour through QString; neither
    // may a lone zero byte end the content early.
    buffer.trs_NetReceive(
        frames_Of({R"([{"i":1},[{"i":400}],[{"s":"one"},{"raw":4,"hex":"c3289f"}],null])",
                   R"([{"i":1},[{"i":400}],[{"s":"two"},{"raw":4,"hex":"00"}],null])"}));
    EXPECT_EQ(form.calls, (QStringList{"file one", "file two"}));
    EXPECT_EQ(form.contents, (QList<QByteArray>{QByteArray("\xc3\x28\x9f"), QByteArray(1, '\0')}));
    ASSERT_FALSE(form.progress.isEmpty());
    // The first report already counts both frames' bytes against the length of the first, so the
    // fraction may exceed 1.
    EXPECT_GE(form.progress.front(), 1.0f);
}

TEST(UpGradeProtocol, ProgressOfAShortFrameIsToldFromItsFourthByteOn) {
    const QByteArray frame =
        frames_Of({R"([{"i":1},[{"i":400}],[{"s":"f"},{"raw":4,"hex":"00112233445566778899"}],null])"});
    // The first four bytes of a frame are not part of the length that progress is measured
    // against.
    const float length = float(frame.size() - 4);
    RecordingForm form;
    TZQGoUpGradeUtils buffer(form);
    // Three bytes are one short of what the length takes, so there is nothing to report yet.
    buffer.trs_NetReceive(frame.left(3));
    EXPECT_TRUE(form.progress.isEmpty());
    // Ten bytes have now arrived, four of which do not count: 6 of length.
    buffer.trs_NetReceive(frame.mid(3, 7));
    EXPECT_EQ(form.progress, QList<float>{6.0f / length});
    buffer.trs_NetReceive(frame.mid(10));
    EXPECT_EQ(form.progress.back(), 1.0f);
    EXPECT_EQ(form.calls, QStringList{"file f"});
}

TEST(UpGradeProtocol, ReplyListBeyondTheLimitIsUnreadable) {
    QStringList entries;
    // Counting up to and including MaxFiles makes one entry too many. The names differ, so a
    // duplicate cannot be the reason for the refusal.
    for (qsizetype i = 0; i <= TZQGoUpGradeInstaller::MaxFiles; ++i)
        entries << QStringLiteral(R"([{"s":"f%1"},{"s":""}])").arg(i);
    RecordingForm form;
    TZQGoUpGradeUtils buffer(form);
    buffer.trs_NetReceive(
        frames_Of({QStringLiteral(R"([{"i":1},[{"i":200}],[%1],null])").arg(entries.join(','))}));
    EXPECT_EQ(form.calls, QStringList{"error 1001"});
}

TEST(UpGradeProtocol, RequestsCarryTheLanguageVersionAsAnInteger) {
    RecordingForm form;
    // Command 6002 becomes head 100 and 6003 becomes head 300. The language version is given as
    // text but must go out as an integer, {"i":3}.
    TZQGONETTransUpGradeRoot::do_SendTrs(form, 6002, {"3"});
    TZQGONETTransUpGradeRoot::do_SendTrs(form, 6003, {"data/new.txt", "3"});
    // Short or unparsable parameters and unknown ids send nothing.
    TZQGONETTransUpGradeRoot::do_SendTrs(form, 6002, {});
    // Each of these has a single fault: the version is missing, it is no number, or the id is
    // unknown although the parameters would do.
    TZQGONETTransUpGradeRoot::do_SendTrs(form, 6003, {"only a name"});
    TZQGONETTransUpGradeRoot::do_SendTrs(form, 6003, {"a", "x"});
    TZQGONETTransUpGradeRoot::do_SendTrs(form, 6004, {"a", "1"});
    ASSERT_EQ(form.sent.size(), 2);
    EXPECT_EQ(decoded(form.sent[0]), R"([{"i":0},[{"i":100}],{"i":3},null])");
    EXPECT_EQ(decoded(form.sent[1]),
              R"([{"i":0},[{"i":300}],[{"s":"data/new.txt"},{"i":3}],null])");
}

TEST(UpGradeServerChoice, FastestNonZeroTimeWinsAndTheFirstServerOnTies) {
    struct Case {
        QList<QList<int>> reports; // per server, the times its echoes reported
        int chosen;
    };
    // With {30, 20} against {10} the second server wins. Four reports of 0 lose even to 900,
    // because 0 leaves the entry at NoAnswer. Among 50, 40, 40 and 30 the last is chosen, so the
    // search must not stop at the first improvement.
    const Case cases[] = {
        {{{}, {}}, 0},              // nobody answered
        {{{30, 20}, {10}}, 1},      // faster second server
        {{{20}, {20}}, 0},          // equal: the earlier one
        {{{0, 0, 0, 0}, {900}}, 1}, // 0 ms is no answer
        {{{1000, 1000}, {}}, 0},    // waited beats could not send
        {{{}, {1000}}, 1},
        {{{50}, {40}, {40}, {30}}, 3},
        {{{50}, {40}, {45}}, 1},
        {{{0}, {0}, {0}}, 0}, // loopback: all read as 0
    };
    for (const Case& c : cases) {
        QList<int> times;
        for (const QList<int>& echoes : c.reports) {
            // Starting from NoAnswer lets a server without any echo take part in the choice and
            // lose to one that answered.
            int entry = TZQGoUpServerChoice::NoAnswer;
            for (int reported : echoes)
                entry = TZQGoUpServerChoice::take_Time(entry, reported);
            times << entry;
        }
        EXPECT_EQ(TZQGoUpServerChoice::choose(times), c.chosen)
            << QJsonDocument(QJsonArray::fromVariantList(QVariantList(times.begin(), times.end())))
                   .toJson()
                   .toStdString();
    }
}

TEST(UpGradeServerList, ReadsTheUpdateServersAndDeletesTheFile) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QFile file(folder + QStringLiteral("servnet.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // UPSVCT sets the number of update servers, not SERVERCOUNT. Hyphens in an address stand for
    // dots. The second server has no port and the third no address, so they must come out as 0 and
    // empty without shifting the others.
    file.write("[TEST]\r\nSERVERCOUNT=1\r\nUPSVCT=3\r\nUPSEVADDR1=127-0-0-1\r\nUPSEVPORT1=7720\r\n"
               "UPSEVADDR2=up-example-org\r\nUPSEVPORT3=9\r\n");
    // Closing writes the buffered text to disk; the list reads the file by its path.
    file.close();
    // The constructor does all the work: it reads the file in the folder and then deletes it.
    const zqupgrade::TZQGoServerListDic list(folder);
    ASSERT_EQ(list.UpSrv_List.size(), 3);
    EXPECT_EQ(list.UpSrv_List[0].Up_Addr, "127.0.0.1");
    EXPECT_EQ(list.UpSrv_List[0].Up_Port, 7720);
    EXPECT_EQ(list.UpSrv_List[1].Up_Addr, "up.example.org");
    EXPECT_EQ(list.UpSrv_List[1].Up_Port, 0);
    EXPECT_EQ(list.UpSrv_List[2].Up_Addr, "");
    EXPECT_EQ(list.UpSrv_List[2].Up_Port, 9);
    EXPECT_FALSE(file.exists());
}
