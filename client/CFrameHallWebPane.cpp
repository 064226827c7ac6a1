/*
 * Fetches a web page over HTTP or HTTPS and shows it as static rich text. load_Url cancels any
 * running fetch and starts a new one; when that ends, on_Finished strips active elements and
 * displays the page, or shows a one-line notice on failure. m_reply marks the current fetch, and
 * callbacks from any other reply only clean up. Link clicks go to OnOpenLink if set, else to the
 * desktop's browser.
 */
#include "client/CFrameHallWebPane.h"

#include "client/CZQPlatformNotices.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QDesktopServices>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {

bool is_WebAddress(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

TFrameHallWebPane::TFrameHallWebPane(QWidget* parent) : QTextBrowser(parent) {
    // Keeps the browser from following links itself, so clicks arrive only through the handler
    // below.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (!is_WebAddress(link))
            return;
        if (OnOpenLink)
            OnOpenLink(link);
        else
            QDesktopServices::openUrl(link);
    });
}

TFrameHallWebPane::~TFrameHallWebPane() {
    abort_Fetch();
}

void TFrameHallWebPane::load_Url(const QString& address) {
    abort_Fetch();
    m_url = QUrl(address);
    if (!is_WebAddress(m_url)) {
        show_NotShown();
        return;
    }
    if (!m_net)
        m_net = new QNetworkAccessManager(this);
    QNetworkRequest request(m_url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    m_reply = m_net->get(request);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        if (received > MaxPageBytes && reply == m_reply)
            abort_Fetch();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        // A cancelled or replaced reply no longer equals m_reply, so it is deleted without
        // touching the display.
        if (reply == m_reply)
            on_Finished();
        reply->deleteLater();
    });
}

void TFrameHallWebPane::abort_Fetch() {
    if (QNetworkReply* reply = m_reply) {
        // Cleared before abort, because abort emits finished immediately and the handler must
        // already see the reply as outdated.
        m_reply = nullptr;
        reply->abort();
    }
}

void TFrameHallWebPane::on_Finished() {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (reply->error() != QNetworkReply::NoError) {
        show_NotShown();
        return;
    }
    const QByteArray page = reply->read(MaxPageBytes);
    setHtml(strip_Active(QString::fromUtf8(page)));
}

// A pane without its page says so in one plain line.
void TFrameHallWebPane::show_NotShown() {
    setPlainText(TZQPlatformNotices::page_NotShown(m_url.toString()));
}

QString TFrameHallWebPane::strip_Active(const QString& html) {
    // A block without its closing tag is removed up to the end of the text.
    static const QRegularExpression blocks(
        QStringLiteral("<(script|iframe|object|embed|applet|frameset)\\b.*?(</\\1\\s*>|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString text = html;
    text.remove(blocks);
    return text;
}

QVariant TFrameHallWebPane::loadResource(int, const QUrl&) {
    // Pictures and style sheets would be read from local files by name.
    return {};
}
