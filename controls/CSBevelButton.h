#pragma once

#include <QtWidgets/QFrame>

#include <functional>

// A flat coloured button with a raised bevel whose colour changes on hover and
// press. Colours are desktop colours (red in the low byte).
class TSBevelButton : public QWidget {
public:
    using Event = std::function<void(TSBevelButton*)>;
    static constexpr quint32 Silver = 0xC0C0C0;
    static constexpr quint32 ButtonFace = 0xF0F0F0;

    explicit TSBevelButton(QWidget* parent = nullptr);

    quint32 get_ZQ_BBtnColor() const { return F_BBtnColor; }
    void set_ZQ_BBtnColor(quint32 value);
    quint32 get_ZQ_EnterColor() const { return F_EnterColor; }
    void set_ZQ_EnterColor(quint32 value) { F_EnterColor = value; }
    quint32 get_ZQ_DownColor() const { return F_DownColor; }
    void set_ZQ_DownColor(quint32 value) { F_DownColor = value; }
    QString get_Caption() const;
    void set_Caption(const QString& value);
    QFont get_ZQ_Font() const;
    // The font and its colour.
    void set_ZQ_Font(const QFont& font, quint32 fontColor);
    bool get_Enabled() const;
    void set_Enabled(bool value);

    Event OnClick, OnMouseEnter, OnMouseLeave;

    // What the inner panel shows now.
    quint32 get_PanelColor() const;
    quint32 get_CaptionColor() const;
    bool is_Lowered() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class BevelPanel;

    quint32 F_BBtnColor;
    quint32 F_EnterColor;
    quint32 F_DownColor;
    BevelPanel* s_panel;
    quint32 s_bkfontcol;
    quint32 s_bkcolor;
    bool s_isin = false;
    bool m_pressed = false;
};
