#pragma once

#include <QtCore/QRect>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

class QLabel;
class TZQFormEdgeGrip;

// Skinned caption-less base form of the main window: a picture title bar with
// the program icon, the title and three picture buttons (minimise, maximise or
// restore, close). Dragging the title moves the window; a double-click on it or
// the middle button toggles a frameless work-area-sized state.
class TZQForm : public QWidget {
public:
    static constexpr int TitleHeight = 28;
    static constexpr int TitleButtonSize = 20;

    explicit TZQForm(QWidget* parent = nullptr);
    ~TZQForm() override;

    void Set_ZQTitle(const QString& value);
    const QString& get_ZQTitle() const { return F_ZQTitle; }
    void to_maxWindow();
    void to_normWindow();
    bool is_Maximized() const { return is_max; }
    // The window bounds remembered before maximising.
    QRect get_NormalBounds() const { return {tpos_x, tpos_y, tpos_w, tpos_h}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QWidget* Panel_Title;
    QLabel* Img_Title;
    QLabel* Lab_Caption;
    QLabel* Img_Icon;
    QLabel* Img_Close;
    QLabel* Img_Min;
    QLabel* Img_Norm;

private:
    void FormCreate();
    void FormResize();
    void Free_ZQForm();
    bool Img_TitleEvent(QEvent* event);
    bool Img_ButtonEvent(QLabel* button, QEvent* event);
    void toggle_Maximized();
    void show_Picture(QLabel* image, const QPixmap& picture);
    void place_Grips();

    QString F_ZQTitle;
    QPixmap bmp_close_n, bmp_close_a, bmp_norm_n, bmp_norm_a, bmp_max_n, bmp_max_a, bmp_min_n,
        bmp_min_a, bmp_title, bmp_title_n;
    bool is_max = false;
    bool is_mov = false;
    int tpos_x = 0, tpos_y = 0, tpos_w = 0, tpos_h = 0;
    // The sizeable frame of the normal window; a maximised one has none.
    QList<TZQFormEdgeGrip*> m_grips;
    // Where the title was taken, from the window's corner, for a move the
    // window system does not do itself.
    QPoint m_takenAt;
};
