/*
 * Runs the upload of a recording or courseware file against a small HTTP server in a child
 * process, and checks the descriptor text, the size limits, the posted parts and how an upload
 * ends. UploadServer writes what it receives to a record file that the tests read back, while
 * Watched collects the upload's callbacks. Progress and results arrive through the event loop, so
 * a test starts an upload, waits for the result and only then looks at the record. The
 * descriptor's path has to be fetched while the upload runs, as the file is gone at the end.
 */
#include "client/CZQGoRecordUpload.h"

#include "shell/CZQGOLangDic.h"
#include "tests/client/ClientSession.h"
#include "tests/support/PeerFirstLine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Upload = TZQGoRecordUpload;

// tests/peers/upload_server.py, answering every post the same way.
struct UploadServer {
    QTemporaryDir folder;
    QProcess process;
    int port = 0;

    // The first line the script prints is its port. If that line is missing or not a number,
    // toInt() gives 0 and start reports failure. The status and delay given here hold for requests
    // that do not override them in their query.
    bool start(const QString& answer, int status = 200, double delay = 0) {
        // Errors of the script go straight to the test's output, which leaves its standard output
        // to the port line.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start("python3",
                      {qEnvironmentVariable("ZQ_SOURCE_DIR") + "/tests/peers/upload_server.py",
                       "--record", recordPath(), "--answer", answer, "--status",
                       QString::number(status), "--delay", QString::number(delay)});
        port = wait_PeerFirstLine(process).toInt();
        return port > 0;
    }
    ~UploadServer() {
        // Once its input is closed the server has 3 seconds to end, then it is killed. The second
        // wait makes sure that QProcess is not destroyed with its child still running.
        process.closeWriteChannel();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    QString recordPath() const { return folder.filePath("record.jsonl"); }
    // A query can change the reply for one request, as "?status=500" does, so one server covers
    // several failures.
    QUrl url(const QString& query = {}) const {
        return QUrl(QString("http://127.0.0.1:%1/up.php%2").arg(port).arg(query));
    }
    // Reads the whole record again on each call, one JSON object per line. A file that cannot be
    // opened yet counts as no posts, so a test can poll this while the server is still waiting.
    QList<QJsonObject> posts() const {
        QFile file(recordPath());
        QList<QJsonObject> entries;
        if (!file.open(QIODevice::ReadOnly))
            return entries;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                entries.append(QJsonDocument::fromJson(line).object());
        return entries;
    }
};

QByteArray partData(const QJsonObject& part) {
    return QByteArray::fromBase64(part["data"].toString().toLatin1());
}

TZQGoUploadInfo sampleInfo() {
    TZQGoUploadInfo info;
    info.token = "A1b2C3d4E5";
    info.kind = TZQGoUploadInfo::KindRecording;
    // The line break is there on purpose: left in, it would split the value over two lines of the
    // descriptor. The language below ends in one for the same reason.
    info.name = "Opening\r\nlesson";
    info.language = "中文\n";
    info.content_type = Upload::crt_ContentType("GOREC", 1, 2, 3);
    info.game = 1;
    info.auth_type = 2;
    info.user_id = "alice";
    info.time = 1234;
    return info;
}

struct Watched {
    Upload upload;
    std::optional<Upload::Result> result;
    // total starts at -1, so progress reported before OnWorkBegin is caught as well: even 0 sent
    // is above -1.
    qint64 total = -1, lastSent = 0;
    bool sentAboveTotal = false;
    // The callbacks hold this object's address, so a Watched must stay where it was made.
    Watched() {
        upload.OnWorkBegin = [this](qint64 t) { total = t; };
        upload.OnWork = [this](qint64 sent) {
            sentAboveTotal |= sent > total;
            lastSent = sent;
        };
        upload.OnFinished = [this](const Upload::Result& r) { result = r; };
    }
    bool finished(int ms = 20000) {
        return wait_Until([this] { return result.has_value(); }, ms);
    }
};

struct Recording {
    QTemporaryDir folder;
    // Built from folder, which therefore has to be declared first. The space in the name shows
    // whether the file name reaches the server intact.
    QString path = folder.filePath("lesson one.sgd");
    explicit Recording(qint64 size = 3000) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(size, 'r'));
    }
};

TEST(RecordUpload, DescriptorLinesAndTheirValues) {
    const QByteArray text = Upload::crt_Descriptor(sampleInfo());
    // The breaks in the name and the language are gone, and the language's two characters appear
    // as six bytes of UTF-8. The content type was built from 1, 2 and 3.
    EXPECT_EQ(text, QByteArray("t=A1b2C3d4E5\nu_type=2\nu_name=Openinglesson\n"
                               "u_lang=\xe4\xb8\xad\xe6\x96\x87\ncontent_type=GOREC10204\n"
                               "u_g_type=1\nauth_type=2\nu_user=alice\nu_time=1234\n"));
    // These three bytes are the UTF-8 byte order mark; with it, the first line would not begin
    // with "t=".
    EXPECT_FALSE(text.startsWith("\xef\xbb\xbf"));

    struct ContentCase {
        int game, level, type;
        // After the prefix come the game, the level in two digits and the type plus one in two
        // digits: 2, 1, 7 gives 2, 01, 08.
        QString expect;
    } contents[] = {{1, 0, 0, "X10001"}, {2, 1, 7, "X20108"}, {3, 4, 2, "X30403"}};
    for (const auto& c : contents)
        EXPECT_EQ(Upload::crt_ContentType("X", c.game, c.level, c.type), c.expect);
    // The folder holds no language file and the prefixes are set by hand, so the results do not
    // depend on real texts.
    QTemporaryDir noLanguageFile;
    TZQGOLangDic lang(noLanguageFile.path() + "/");
    lang.HDSTR_ZQGOQPUN = "GQ", lang.HDSTR_ZQGOREC = "GR";
    lang.HDSTR_ZQCCQPUN = "CQ", lang.HDSTR_ZQCCREC = "CR";
    lang.HDSTR_ZQICQPUN = "IQ", lang.HDSTR_ZQICREC = "IR";
    const int course = TZQGoUploadInfo::KindCourseware, rec = TZQGoUploadInfo::KindRecording;
    // This overload picks the prefix by game and kind: game 1 gives GQ for courseware and GR for a
    // recording. The digits follow the same rule as above.
    EXPECT_EQ(Upload::crt_ContentType(lang, 1, course, 0, 1), "GQ10002");
    EXPECT_EQ(Upload::crt_ContentType(lang, 1, rec, 6, 0), "GR10601");
    EXPECT_EQ(Upload::crt_ContentType(lang, 2, rec, 0, 0), "CR20001");
    EXPECT_EQ(Upload::crt_ContentType(lang, 3, course, 0, 0), "IQ30001");
    // Unicode's line separator and next line count as breaks too, as does the vertical tab.
    EXPECT_EQ(Upload::remove_LineBreaks(QString("a\u2028b\u0085c\vd")), "abcd");
}

TEST(RecordUpload, SizeLimitsAndAnswers) {
    using S = Upload::SizeCheck;
    const int rec = TZQGoUploadInfo::KindRecording, course = TZQGoUploadInfo::KindCourseware;
    EXPECT_EQ(Upload::check_FileSize(0, rec), S::Empty);
    // The limit itself still fits and one byte more does not: 5 * 1024 * 1024 = 5242880 for a
    // recording, 1024 * 1024 = 1048576 for courseware.
    EXPECT_EQ(Upload::check_FileSize(5242880, rec), S::Fits);
    EXPECT_EQ(Upload::check_FileSize(5242881, rec), S::TooLarge);
    EXPECT_EQ(Upload::check_FileSize(1048576, course), S::Fits);
    EXPECT_EQ(Upload::check_FileSize(1048577, course), S::TooLarge);

    using O = Upload::Outcome;
    EXPECT_EQ(Upload::get_AnswerOutcome(""), O::NoAnswer);
    // Only the first character decides: a leading 0 refuses, whatever follows. "70012" contains
    // zeros but starts with 7, and " 0" is accepted because the answer is not trimmed.
    EXPECT_EQ(Upload::get_AnswerOutcome("0 bad token"), O::Refused);
    EXPECT_EQ(Upload::get_AnswerOutcome("70012"), O::Accepted);
    EXPECT_EQ(Upload::get_AnswerOutcome(" 0"), O::Accepted);
}

TEST(RecordUpload, ArrivesAsMultipartWithTheDescriptorFirst) {
    UploadServer server;
    ASSERT_TRUE(server.start("70012"));
    Recording file;
    Watched run;
    ASSERT_TRUE(run.upload.start(server.url(), sampleInfo(), file.path))
        << run.upload.get_LastError().toStdString();
    EXPECT_TRUE(run.upload.is_Busy());
    const QString descriptor = run.upload.get_DescriptorPath();
    EXPECT_TRUE(QFile::exists(descriptor));
    EXPECT_EQ(QFileInfo(descriptor).fileName(), "upfinfo.tpini");
    // The descriptor contains the upload's token, so other users must not be able to read its
    // folder.
    EXPECT_EQ(QFileInfo(QFileInfo(descriptor).path()).permissions() & QFileDevice::ReadOther,
              QFileDevice::Permissions());

    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.result->outcome, Upload::Outcome::Accepted);
    EXPECT_EQ(run.result->answer, "70012");
    EXPECT_FALSE(run.upload.is_Busy());
    EXPECT_FALSE(QFile::exists(descriptor));
    // The total covers the whole request body, with the descriptor and the part headers, so it is
    // above the file's 3000 bytes.
    EXPECT_GT(run.total, 3000);
    EXPECT_FALSE(run.sentAboveTotal);
    EXPECT_EQ(run.lastSent, run.total);

    const QList<QJsonObject> posts = server.posts();
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0]["path"].toString(), "/up.php");
    EXPECT_TRUE(posts[0]["content_type"].toString().startsWith("multipart/form-data"));
    const QJsonArray parts = posts[0]["parts"].toArray();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0]["name"].toString(), "u_baseinfo");
    EXPECT_EQ(parts[0]["filename"].toString(), "upfinfo.tpini");
    EXPECT_EQ(partData(parts[0].toObject()), Upload::crt_Descriptor(sampleInfo()));
    const QList<QByteArray> lines = partData(parts[0].toObject()).split('\n');
    // Nine lines, each closed by a newline, split into ten pieces with an empty last one. The loop
    // below checks the order of the keys.
    ASSERT_GE(lines.size(), 9);
    const char* keys[] = {"t=",        "u_type=",    "u_name=", "u_lang=", "content_type=",
                          "u_g_type=", "auth_type=", "u_user=", "u_time="};
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(lines[i].startsWith(keys[i])) << lines[i].toStdString();
    EXPECT_EQ(parts[1]["name"].toString(), "u_data");
    EXPECT_EQ(parts[1]["filename"].toString(), "lesson one.sgd");
    EXPECT_EQ(partData(parts[1].toObject()), QByteArray(3000, 'r'));
}

TEST(RecordUpload, FailuresAndRefusals) {
    UploadServer server;
    ASSERT_TRUE(server.start(""));
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Listening briefly yields a free port, and closing leaves it without a listener. The port
    // must be read before close(), after which serverPort() is 0.
    const QUrl nobody(QString("http://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();

    struct Case {
        const char* name;
        QUrl url;
        Upload::Outcome expect;
    } cases[] = {
        {"server error", server.url("?status=500&answer=70012"), Upload::Outcome::Failed},
        {"refused by the page", server.url("?answer=0"), Upload::Outcome::Refused},
        {"empty answer", server.url(), Upload::Outcome::NoAnswer},
        {"redirect is not followed", server.url("?status=302"), Upload::Outcome::Failed},
        {"nobody listening", nobody, Upload::Outcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording file;
        Watched run;
        ASSERT_TRUE(run.upload.start(c.url, sampleInfo(), file.path));
        const QString descriptor = run.upload.get_DescriptorPath();
        ASSERT_TRUE(run.finished());
        EXPECT_EQ(run.result->outcome, c.expect);
        // An error text is required only where the transfer failed; in the other cases the page
        // did reply, if only with an empty body.
        if (c.expect == Upload::Outcome::Failed) {
            EXPECT_FALSE(run.result->error.isEmpty());
        }
        EXPECT_FALSE(QFile::exists(descriptor));
    }
}

TEST(RecordUpload, RefusedBeforeStarting) {
    // One byte above the courseware limit, a size that would still fit as a recording, so the kind
    // in the info is what makes it too large.
    Recording file, big(Upload::MaxCoursewareBytes + 1), empty(0);
    TZQGoUploadInfo courseware = sampleInfo();
    courseware.kind = TZQGoUploadInfo::KindCourseware;
    const QUrl local("http://127.0.0.1:9/");
    struct Case {
        const char* name;
        QUrl url;
        TZQGoUploadInfo info;
        QString path;
    } cases[] = {
        {"file address", QUrl("file:///tmp/x"), sampleInfo(), file.path},
        {"no host", QUrl("http:///x"), sampleInfo(), file.path},
        {"missing file", local, sampleInfo(), file.folder.filePath("none.sgd")},
        {"empty file", local, sampleInfo(), empty.path},
        {"courseware too large", local, courseware, big.path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Watched run;
        // A refusal is known at once from the return value and the error text, and the upload
        // stays idle, so no event loop is needed.
        EXPECT_FALSE(run.upload.start(c.url, c.info, c.path));
        EXPECT_FALSE(run.upload.get_LastError().isEmpty());
        EXPECT_FALSE(run.upload.is_Busy());
    }
}

TEST(RecordUpload, CancelledWhileTheServerThinks) {
    UploadServer server;
    ASSERT_TRUE(server.start("70012", 200, 10)); // answers after 10 s
    Recording file;
    Watched run;
    ASSERT_TRUE(run.upload.start(server.url(), sampleInfo(), file.path));
    const QString descriptor = run.upload.get_DescriptorPath();
    // A second post while one runs is refused.
    EXPECT_FALSE(run.upload.start(server.url(), sampleInfo(), file.path));
    // Waiting for the record to show the post puts the cancel between the sending and the answer,
    // which the delay holds back for 10 seconds.
    ASSERT_TRUE(wait_Until([&] { return server.posts().size() == 1; }, 20000));
    run.upload.cancel();
    // cancel() reports before it returns: the result is checked without running the event loop in
    // between.
    ASSERT_TRUE(run.result.has_value());
    EXPECT_EQ(run.result->outcome, Upload::Outcome::Cancelled);
    EXPECT_FALSE(run.upload.is_Busy());
    EXPECT_FALSE(QFile::exists(descriptor));

    // Destroying a running upload ends it without a report.
    std::optional<Upload::Result> late;
    {
        Upload other;
        other.OnFinished = [&](const Upload::Result& r) { late = r; };
        ASSERT_TRUE(other.start(server.url(), sampleInfo(), file.path));
    }
    // Runs what is still queued, so that a report sent late by the destroyed upload would have its
    // chance to arrive before the check.
    drain_Queued(QCoreApplication::instance());
    EXPECT_FALSE(late.has_value());
}

} // namespace
