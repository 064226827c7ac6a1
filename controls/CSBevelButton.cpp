/*
 * Draws a coloured button as an inner panel that fills the widget, and turns the panel's mouse
 * events into colour changes and callbacks. The panel holds what is shown now, while the F_ fields
 * hold the colours to switch between. The constructor installs the button as the panel's event
 * filter, so hovering, pressing and releasing arrive in eventFilter(), which changes the panel and
 * then calls the handler for enter, leave or click if one is set.
 */
#include "controls/CSBevelButton.h"

#include "controls/CZQDfColor.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

// The visible button: its own colour, caption and caption colour, and a bevel.
class TSBevelButton::BevelPanel : public QFrame {
public:
    explicit BevelPanel(QWidget* parent) : QFrame(parent) {
        setFrameShape(QFrame::Panel);
        setFrameShadow(QFrame::Raised);
        setLineWidth(1);
    }
    quint32 colour = ButtonFace;
    quint32 fontColour = 0;
    QString caption;

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            // This painter must end with the inner block: QFrame::paintEvent opens its own on the
            // same panel, and Qt allows one active painter per device. The bevel is drawn last, so
            // the fill cannot cover it.
            QPainter p(this);
            p.fillRect(rect(), TZQDfColor::toColor(colour));
            p.setPen(TZQDfColor::toColor(fontColour));
            p.setFont(font());
            p.drawText(rect(), Qt::AlignCenter, caption);
        }
        QFrame::paintEvent(event);
    }
};

TSBevelButton::TSBevelButton(QWidget* parent) : QWidget(parent), s_panel(new BevelPanel(this)) {
    const QColor face = palette().color(QPalette::Button);
    // Packs the palette's colour with red in the low byte: red 240, green 128, blue 64 give
    // 0x4080F0.
    const quint32 own = quint32(face.red()) | quint32(face.green()) << 8 | quint32(face.blue()) << 16;
    s_panel->colour = own;
    F_BBtnColor = F_EnterColor = F_DownColor = s_bkcolor = own;
    s_bkfontcol = s_panel->fontColour;
    s_panel->installEventFilter(this);
    s_panel->setAttribute(Qt::WA_Hover);
}

void TSBevelButton::set_ZQ_BBtnColor(quint32 value) {
    F_BBtnColor = value;
    s_panel->colour = value;
    s_panel->update();
}

QString TSBevelButton::get_Caption() const {
    return s_panel->caption;
}

void TSBevelButton::set_Caption(const QString& value) {
    s_panel->caption = value;
    s_panel->update();
}

QFont TSBevelButton::get_ZQ_Font() const {
    return s_panel->font();
}

void TSBevelButton::set_ZQ_Font(const QFont& font, quint32 fontColor) {
    s_panel->setFont(font);
    s_panel->fontColour = fontColor;
    s_bkfontcol = fontColor;
    s_panel->update();
}

bool TSBevelButton::get_Enabled() const {
    return s_panel->isEnabled();
}

void TSBevelButton::set_Enabled(bool value) {
    // Without this return a second disabling would save Silver as the caption colour, and enabling
    // could no longer bring the real one back.
    if (value == s_panel->isEnabled())
        return;
    s_panel->setEnabled(value);
    if (value) {
        s_panel->fontColour = s_bkfontcol;
        s_panel->colour = F_BBtnColor;
    } else {
        // The colour is saved before Silver replaces it; the enabling branch reads it back.
        s_bkfontcol = s_panel->fontColour;
        s_panel->fontColour = Silver;
        s_panel->colour = ButtonFace;
    }
    s_panel->update();
}

quint32 TSBevelButton::get_PanelColor() const {
    return s_panel->colour;
}

quint32 TSBevelButton::get_CaptionColor() const {
    return s_panel->fontColour;
}

bool TSBevelButton::is_Lowered() const {
    return s_panel->frameShadow() == QFrame::Sunken;
}

void TSBevelButton::resizeEvent(QResizeEvent*) {
    s_panel->setGeometry(rect());
}

bool TSBevelButton::eventFilter(QObject* watched, QEvent* event) {
    // A disabled panel keeps its grey look, as its events change nothing here.
    if (watched != s_panel || !s_panel->isEnabled())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        s_panel->colour = F_EnterColor;
        s_isin = true;
        s_panel->update();
        if (OnMouseEnter)
            OnMouseEnter(this);
        break;
    case QEvent::Leave:
        s_panel->colour = F_BBtnColor;
        s_isin = false;
        s_panel->update();
        if (OnMouseLeave)
            OnMouseLeave(this);
        break;
    case QEvent::MouseButtonPress:
        m_pressed = true;
        s_panel->colour = F_DownColor;
        s_panel->setFrameShadow(QFrame::Sunken);
        break;
    case QEvent::MouseButtonRelease: {
        // While the button is held no leave arrives: the release point decides.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool inside = s_panel->rect().contains(mouse->position().toPoint());
        // Entering, pressing, dragging out and releasing at x = -5 makes inside false: s_isin
        // drops, the base colour returns and no click follows.
        s_isin = s_isin && inside;
        s_panel->setFrameShadow(QFrame::Raised);
        s_panel->colour = s_isin ? F_EnterColor : F_BBtnColor;
        s_panel->update();
        // A click needs a press seen here, a release inside the panel and the left button. The
        // state is settled before OnClick runs, so the handler finds the button raised again.
        const bool click = m_pressed && inside && mouse->button() == Qt::LeftButton;
        m_pressed = false;
        if (click && OnClick)
            OnClick(this);
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
