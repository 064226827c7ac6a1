#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryDir;
class TZQGOLangDic;

// The fields of the upload descriptor, one line each, in this order.
struct TZQGoUploadInfo {
    static constexpr int KindCourseware = 1;
    static constexpr int KindRecording = 2;

    QString token;            // t=, the deployment's upload token
    int kind = KindRecording; // u_type=
    QString name;             // u_name=
    QString language;         // u_lang=
    QString content_type;     // content_type=, category text and number
    int game = 1;             // u_g_type=: 1 Go, 2 Chinese chess, 3 international chess
    int auth_type = 1;        // auth_type=
    QString user_id;          // u_user=
    qint64 time = 0;          // u_time=
};

// Posts one lesson recording or courseware with its descriptor as a multipart
// form, without blocking: progress and the end are reported through the
// callbacks. The descriptor lives in a private temporary folder for the
// duration of the post only. Nothing here writes the token anywhere but into
// the descriptor it sends.
class TZQGoRecordUpload {
public:
    static constexpr qint64 MaxCoursewareBytes = 1048576;
    static constexpr qint64 MaxRecordingBytes = 5242880;
    // Longer answers are cut off: the page answers with a short code.
    static constexpr qint64 MaxAnswerBytes = 65536;
    static constexpr int TransferTimeoutMs = 60000;

    enum class Outcome {
        Accepted,  // an answer that does not start with "0"
        Refused,   // an answer that starts with "0"
        NoAnswer,  // an empty answer
        Failed,    // no answer: network or server error
        Cancelled, // cancel() while busy
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString answer; // the page's whole answer
        QString error;  // for Failed
    };

    // What a chosen file of a kind is worth: nothing for an empty file,
    // refused beyond the kind's limit.
    enum class SizeCheck { Empty, Fits, TooLarge };
    static SizeCheck check_FileSize(qint64 size, int kind);

    // The descriptor text: UTF-8 without byte-order mark, each line ended by a
    // line feed; line breaks inside a field are removed so that no field can
    // add a line.
    static QByteArray crt_Descriptor(const TZQGoUploadInfo& info);
    static QString remove_LineBreaks(const QString& text);
    // content_type=: the category text of the game and kind, then the category
    // number of the chosen level and sub-category (game 1 Go, 2 Chinese chess,
    // 3 international chess).
    static QString crt_ContentType(const QString& categoryText, int game, int levelIndex,
                                   int typeIndex);
    // The same with the dictionary's category text of that game and kind.
    static QString crt_ContentType(const TZQGOLangDic& lang, int game, int kind, int levelIndex,
                                   int typeIndex);
    // Maps an answer text to its outcome (Accepted, Refused or NoAnswer).
    static Outcome get_AnswerOutcome(const QString& answer);

    TZQGoRecordUpload();
    ~TZQGoRecordUpload(); // cancels a running post without reporting it
    TZQGoRecordUpload(const TZQGoRecordUpload&) = delete;
    TZQGoRecordUpload& operator=(const TZQGoRecordUpload&) = delete;

    // Starts the post to an http or https address. False, with the reason in
    // get_LastError(), when busy, the address is not http(s), the file is
    // missing, empty or too large for its kind, or the descriptor cannot be
    // written; nothing is reported then.
    bool start(const QUrl& url, const TZQGoUploadInfo& info, const QString& filePath);
    // Ends a running post; OnFinished then reports Cancelled.
    void cancel();
    bool is_Busy() const { return m_reply != nullptr; }
    const QString& get_LastError() const { return m_lastError; }
    // The descriptor of the running post (empty when idle), for inspection.
    QString get_DescriptorPath() const;

    // Total bytes to send, once, when the post starts to report progress.
    std::function<void(qint64 total)> OnWorkBegin;
    // Bytes sent so far, never above the total.
    std::function<void(qint64 sent)> OnWork;
    std::function<void(const Result& result)> OnFinished;

private:
    void on_Progress(qint64 sent, qint64 total);
    void on_ReadyRead();
    void on_Finished();
    void finish(const Result& result);

    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::unique_ptr<QTemporaryDir> m_folder;
    QNetworkReply* m_reply = nullptr; // owned by m_manager until finish()
    QByteArray m_answer;
    qint64 m_total = -1;
    bool m_cancelled = false;
    bool m_answerTooLong = false;
    QString m_lastError;
};
