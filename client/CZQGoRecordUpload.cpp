/*
 * Sends one file and a generated descriptor as a two-part form and turns the reply into a single
 * result. start() makes its checks, builds the form and resets the state of the post; signals from
 * the reply then drive on_Progress, on_ReadyRead and on_Finished from the event loop. m_reply is
 * also the busy mark: start() sets it and finish() clears it, so a late handler returns at once.
 * Cancelling and an over-long answer just set a flag and abort, and on_Finished reads the flags to
 * pick the outcome.
 */
#include "client/CZQGoRecordUpload.h"

#include "shell/CZQGOLangDic.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

const QString DescriptorName = QStringLiteral("upfinfo.tpini");

bool isLineBreak(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// A file name as it may stand between quotes in a part header.
QString headerFileName(const QString& name) {
    QString clean;
    for (QChar c : name) {
        // Control characters are dropped so that a name cannot end the header line. Quotes and
        // backslashes become underscores so that it cannot close the quoted value: a"b.sgf is sent
        // as a_b.sgf.
        if (c.unicode() < 0x20 || c == u'\x7f' || isLineBreak(c))
            continue;
        clean.append(c == u'"' || c == u'\\' ? u'_' : c);
    }
    return clean;
}

// The part keeps only a pointer to body, which must stay open and alive until the post ends.
QHttpPart filePart(const QString& field, const QString& fileName, QFile* body) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                       .arg(field, headerFileName(fileName)));
    part.setHeader(QNetworkRequest::ContentTypeHeader,
                   QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name());
    part.setBodyDevice(body);
    return part;
}

} // namespace

// Limits are inclusive: courseware of 1048576 bytes fits, one byte more is TooLarge. A kind other
// than courseware gets the recording limit.
TZQGoRecordUpload::SizeCheck TZQGoRecordUpload::check_FileSize(qint64 size, int kind) {
    if (size <= 0)
        return SizeCheck::Empty;
    const qint64 limit =
        kind == TZQGoUploadInfo::KindCourseware ? MaxCoursewareBytes : MaxRecordingBytes;
    return size <= limit ? SizeCheck::Fits : SizeCheck::TooLarge;
}

QString TZQGoRecordUpload::remove_LineBreaks(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (QChar c : text)
        if (!isLineBreak(c))
            clean.append(c);
    return clean;
}

QByteArray TZQGoRecordUpload::crt_Descriptor(const TZQGoUploadInfo& info) {
    const std::pair<const char*, QString> lines[] = {
        {"t=", info.token},
        {"u_type=", QString::number(info.kind)},
        {"u_name=", info.name},
        {"u_lang=", info.language},
        {"content_type=", info.content_type},
        {"u_g_type=", QString::number(info.game)},
        {"auth_type=", QString::number(info.auth_type)},
        {"u_user=", info.user_id},
        {"u_time=", QString::number(info.time)},
    };
    QByteArray text;
    // The value is stripped before the line feed is added, so nine fields give exactly nine lines.
    for (const auto& [key, value] : lines)
        text += key + remove_LineBreaks(value).toUtf8() + '\n';
    return text;
}

QString TZQGoRecordUpload::crt_ContentType(const QString& categoryText, int game, int levelIndex,
                                           int typeIndex) {
    // Both indices count from 0. Game 2, level 3, sub-category 4 gives 300 + 4 + 20001 = 20305; a
    // game other than 2 or 3 is numbered as Go.
    const int base = game == 2 ? 20001 : game == 3 ? 30001 : 10001;
    return categoryText + QString::number(levelIndex * 100 + typeIndex + base);
}

QString TZQGoRecordUpload::crt_ContentType(const TZQGOLangDic& lang, int game, int kind,
                                           int levelIndex, int typeIndex) {
    const bool courseware = kind == TZQGoUploadInfo::KindCourseware;
    const QString& text = game == 2   ? (courseware ? lang.HDSTR_ZQCCQPUN : lang.HDSTR_ZQCCREC)
                          : game == 3 ? (courseware ? lang.HDSTR_ZQICQPUN : lang.HDSTR_ZQICREC)
                                      : (courseware ? lang.HDSTR_ZQGOQPUN : lang.HDSTR_ZQGOREC);
    return crt_ContentType(text, game, levelIndex, typeIndex);
}

TZQGoRecordUpload::Outcome TZQGoRecordUpload::get_AnswerOutcome(const QString& answer) {
    if (answer.isEmpty())
        return Outcome::NoAnswer;
    // Only the first character counts: "0" and "012" are refused, "10" is accepted.
    return answer.startsWith(u'0') ? Outcome::Refused : Outcome::Accepted;
}

TZQGoRecordUpload::TZQGoRecordUpload() : m_manager(std::make_unique<QNetworkAccessManager>()) {
    // A redirect is not followed, so the form with its token goes only to the address given to
    // start(); on_Finished then reports the 3xx status as a failure.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

TZQGoRecordUpload::~TZQGoRecordUpload() {
    // abort() emits finished at once, so callbacks and connections go first; otherwise on_Finished
    // would run during destruction.
    OnWorkBegin = nullptr;
    OnWork = nullptr;
    OnFinished = nullptr;
    if (m_reply) {
        QObject::disconnect(m_reply, nullptr, nullptr, nullptr);
        m_reply->abort();
        delete m_reply;
    }
}

QString TZQGoRecordUpload::get_DescriptorPath() const {
    return m_folder ? m_folder->filePath(DescriptorName) : QString();
}

bool TZQGoRecordUpload::start(const QUrl& url, const TZQGoUploadInfo& info,
                              const QString& filePath) {
    auto refuse = [this](const QString& why) {
        m_lastError = why;
        return false;
    };
    if (is_Busy())
        return refuse(QStringLiteral("an upload is running"));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "http" && scheme != "https"))
        return refuse(QStringLiteral("the upload address is not http or https"));
    const QFileInfo chosen(filePath);
    if (!chosen.isFile())
        return refuse(QStringLiteral("the file does not exist"));
    if (check_FileSize(chosen.size(), info.kind) != SizeCheck::Fits)
        return refuse(QStringLiteral("the file is empty or too large"));

    // Held locally until the post is under way: a refusal further down removes the folder and
    // leaves the members as they were, apart from m_lastError.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return refuse(QStringLiteral("no temporary folder"));
    const QString descriptorPath = folder->filePath(DescriptorName);
    {
        // The inner scope closes the file before it is opened again for reading; flush() makes a
        // write error show here.
        QFile descriptor(descriptorPath);
        if (!descriptor.open(QIODevice::WriteOnly) || descriptor.write(crt_Descriptor(info)) < 0 ||
            !descriptor.flush())
            return refuse(QStringLiteral("the descriptor cannot be written"));
    }

    auto multi = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    // Both files are children of the form, so they live as long as it does and a refusal deletes
    // them with it.
    auto* descriptorFile = new QFile(descriptorPath, multi.get());
    auto* dataFile = new QFile(chosen.absoluteFilePath(), multi.get());
    if (!descriptorFile->open(QIODevice::ReadOnly) || !dataFile->open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("the files cannot be read"));
    multi->append(filePart(QStringLiteral("u_baseinfo"), DescriptorName, descriptorFile));
    multi->append(filePart(QStringLiteral("u_data"), chosen.fileName(), dataFile));

    QNetworkRequest request(url);
    // A post ended by this timeout reports Failed, not Cancelled, because m_cancelled stays false.
    request.setTransferTimeout(TransferTimeoutMs);
    QNetworkReply* reply = m_manager->post(request, multi.get());
    // post() does not take ownership of the form. As a child of the reply it stays alive while
    // being sent and is deleted with the reply.
    multi.release()->setParent(reply);

    m_folder = std::move(folder);
    m_reply = reply;
    m_answer.clear();
    m_total = -1;
    m_cancelled = false;
    m_answerTooLong = false;
    m_lastError.clear();
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [this](qint64 sent, qint64 total) { on_Progress(sent, total); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { on_ReadyRead(); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this] { on_Finished(); });
    return true;
}

void TZQGoRecordUpload::cancel() {
    if (!m_reply)
        return;
    // Set before abort(), which runs on_Finished and finish() before it returns; m_reply is null
    // afterwards.
    m_cancelled = true;
    m_reply->abort();
}

void TZQGoRecordUpload::on_Progress(qint64 sent, qint64 total) {
    // Qt reports -1 for an unknown total and may end with 0 of 0; neither may start the progress.
    if (total <= 0)
        return;
    // m_total is -1 until the first usable report, which makes OnWorkBegin run once per post.
    if (m_total < 0) {
        m_total = total;
        if (OnWorkBegin)
            OnWorkBegin(total);
    }
    if (sent > 0 && OnWork)
        OnWork(qMin(sent, m_total));
}

void TZQGoRecordUpload::on_ReadyRead() {
    if (!m_reply)
        return;
    // With 65000 bytes held, room is 536: of 1000 new bytes 536 are taken, and the 464 left over
    // mark the answer as too long. Exactly 65536 bytes still pass.
    const qint64 room = MaxAnswerBytes - m_answer.size();
    m_answer += m_reply->read(qMax<qint64>(room, 0));
    if (m_reply->bytesAvailable() > 0) {
        m_answerTooLong = true;
        m_reply->abort();
    }
}

void TZQGoRecordUpload::on_Finished() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    Result result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The flags are tested before the reply's error, since abort() also sets an error and a cancel
    // would otherwise read as Failed. Result starts as Failed, so the error branches fill in just
    // the text.
    if (m_cancelled) {
        result.outcome = Outcome::Cancelled;
    } else if (m_answerTooLong) {
        result.error = QStringLiteral("the answer is too long");
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (status < 200 || status > 299) {
        // Statuses from 400 up normally arrive as reply errors above; this catches the others,
        // such as a redirect.
        result.error = QStringLiteral("HTTP status %1").arg(status);
    } else {
        // Takes in bytes still unread before the answer is decoded.
        on_ReadyRead();
        result.answer = QString::fromUtf8(m_answer);
        result.outcome = get_AnswerOutcome(result.answer);
    }
    finish(result);
}

void TZQGoRecordUpload::finish(const Result& result) {
    QNetworkReply* reply = m_reply;
    // Cleared before OnFinished runs, so is_Busy() is false there and the callback may start the
    // next post.
    m_reply = nullptr;
    if (reply) {
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        // Deleted later because this runs inside one of the reply's own signals.
        reply->deleteLater();
    }
    m_folder.reset(); // the descriptor goes with its folder
    m_answer.clear();
    if (OnFinished)
        OnFinished(result);
}
