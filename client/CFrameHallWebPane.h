#pragma once

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtWidgets/QTextBrowser>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// A web pane of the hall: fetches one page of the service over http or https
// and shows it as rich text. Scripts, frames and pictures are not loaded;
// links open in the desktop's browser.
class TFrameHallWebPane : public QTextBrowser {
public:
    static constexpr qint64 MaxPageBytes = 2 * 1024 * 1024;

    explicit TFrameHallWebPane(QWidget* parent = nullptr);
    ~TFrameHallWebPane() override;

    // Opens a clicked http or https link; the desktop's browser when unset.
    std::function<void(const QUrl& link)> OnOpenLink;

    // Starts fetching the address, dropping a fetch still running; an address
    // that is not http or https, or a page that cannot be had, leaves one
    // plain line saying so.
    void load_Url(const QString& address);
    QUrl get_Url() const { return m_url; }
    bool is_Loading() const { return !m_reply.isNull(); }

    // The page text without its scripts and their kin.
    static QString strip_Active(const QString& html);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void abort_Fetch();
    void on_Finished();
    void show_NotShown();

    QNetworkAccessManager* m_net = nullptr;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
};
