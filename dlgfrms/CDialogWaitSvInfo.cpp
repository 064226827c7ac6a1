/*
 * Stacks three labels in a fixed-size notice: the background, then the waiting picture, then the
 * text, later ones on top. The constructor decodes the picture's first frame to learn its size,
 * which also decides where the text begins. Playback follows visibility: showing the dialog starts
 * the movie and hiding it stops it.
 */
#include "dlgfrms/CDialogWaitSvInfo.h"

#include "controls/NamedWidget.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QBuffer>
#include <QtGui/QMovie>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

namespace {

constexpr int BackgroundIndex = 10;
constexpr int Margin = 6;

} // namespace

TDialogWaitSvInfo::TDialogWaitSvInfo(QWidget* owner, const QFont& font, const QString& text,
                                     const TZQGoResourceMIX& res)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SW_DLG"));
    setModal(false);
    setFixedSize(283, 52);
    setFont(font);

    Image_Bag = named(new QLabel(this), "Image_Bag");
    Image_Bag->setGeometry(rect());
    // A pack with fewer than 11 backgrounds leaves this label without a picture.
    if (BackgroundIndex < res.bak_bmpList.size())
        TZQGoDrawUtil::draw_BakImg(Image_Bag,
                                   QPixmap::fromImage(res.bak_bmpList.at(BackgroundIndex)));

    Image_Wait = named(new QLabel(this), "Image_Wait");
    Image_Wait->setAttribute(Qt::WA_TranslucentBackground);
    int textLeft = Margin;
    if (!res.atimg_wait.isEmpty()) {
        // QMovie reads from this buffer while it plays, so the buffer must live as long as the
        // movie; the dialog owns both.
        m_movieBytes = new QBuffer(this);
        m_movieBytes->setData(res.atimg_wait);
        m_movie = new QMovie(m_movieBytes, QByteArray(), this);
        // Jumping to frame 0 decodes it; before that currentImage() has no size to lay out by.
        if (m_movie->isValid() && m_movie->jumpToFrame(0)) {
            // At its own size, centred in the height of the notice.
            const QSize size = m_movie->currentImage().size().boundedTo(this->size());
            Image_Wait->setGeometry(Margin, (height() - size.height()) / 2, size.width(),
                                    size.height());
            Image_Wait->setMovie(m_movie);
            // right() is the last pixel column, hence the 1: a picture 40 wide covers 6 to 45 and
            // the text starts at 52.
            textLeft = Image_Wait->geometry().right() + 1 + Margin;
        } else {
            delete m_movie;
            m_movie = nullptr;
        }
    }
    Image_Wait->setVisible(m_movie != nullptr);

    Label_Info = named(new QLabel(this), "Label_Info");
    Label_Info->setTextFormat(Qt::PlainText);
    Label_Info->setAlignment(Qt::AlignCenter);
    Label_Info->setWordWrap(true);
    Label_Info->setAttribute(Qt::WA_TranslucentBackground);
    Label_Info->setGeometry(textLeft, 0, width() - textLeft - Margin, height());
    Label_Info->setText(text);
}

void TDialogWaitSvInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_movie)
        m_movie->start();
}

void TDialogWaitSvInfo::hideEvent(QHideEvent* event) {
    if (m_movie)
        m_movie->stop();
    QDialog::hideEvent(event);
}
