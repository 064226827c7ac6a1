/*
 * Builds a small modal form with four clickable pictures, one for each piece a pawn can become,
 * and keeps the current choice in change_type. The constructor calls FormCreate once, which lays
 * out the widgets, prepares the shared background and draws the four pictures. Pictures are cached
 * as images: a new stone colour redraws them whole, while a click only repaints their frames. The
 * paint handlers just copy the cached image to the screen, so a change of state shows only after
 * draw_Choice has run.
 */
#include "chess/CDialogPawnChange.h"

#include "chess/CZQICLogicDef.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "rooms/board/CZQBoardPaintBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>

namespace {

// Position of the form's background in bak_bmpList; a shorter list leaves the plain window colour.
constexpr int BackgroundIndex = 8;
constexpr QSize FormSize(360, 210);
constexpr int ChoiceWidth = 73;
constexpr int ChoiceLeft = 18;
constexpr int ChoiceStep = 84;
// Bounds of the first choice before the left margin is added. Choice i starts at 18 + i * 84, so
// the last one starts at 270 and ends at 343, inside the 360 wide form.
constexpr QRect SolidChoice(0, 40, ChoiceWidth, 100);
// Flat pieces get a square box of 73 by 73 instead of the 100 high one. It ends at 133, still
// above the labels at 145.
constexpr int FlatTop = 60;
constexpr int FlatHeight = 73;

// Hands back the same pointer, so that a widget can be created, named and stored in one
// expression.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// The resources are kept by reference and read again on later redraws, so they must outlive the
// dialog. The dictionary and the font are used only while the form is built.
TDialogPawnChange::TDialogPawnChange(const TZQGOLangDic* dic, const TZQGoResourceMIX& res,
                                     const QFont* bigFont, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      change_type(ZQIC_ST_QUEEN), img_color(ZQIC_COL_WHITE), m_res(res) {
    setObjectName(QStringLiteral("TDialogPawnChange"));
    setFixedSize(FormSize);
    FormCreate(dic, bigFont);
}

void TDialogPawnChange::FormCreate(const TZQGOLangDic* dic, const QFont* bigFont) {
    Panel_Base = named(new QFrame(this), "Panel_Base");
    Panel_Base->setGeometry(rect());
    if (bigFont)
        Panel_Base->setFont(*bigFont);
    Image_Base = named(new QLabel(Panel_Base), "Image_Base");
    Image_Base->setGeometry(Panel_Base->rect());
    // The background is kept as an image of the whole form because draw_Choice cuts from it the
    // part that lies under a box.
    m_background = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_background.fill(palette().color(QPalette::Window));
    if (BackgroundIndex < m_res.bak_bmpList.size())
        TZQGoDrawUtil::draw_BakImg(m_background,
                                   QPixmap::fromImage(m_res.bak_bmpList.at(BackgroundIndex)));
    Image_Base->setPixmap(QPixmap::fromImage(m_background));

    Image_Queen = named(new TZQBoardPaintBox(Panel_Base), "Image_Queen");
    Image_Bishop = named(new TZQBoardPaintBox(Panel_Base), "Image_Bishop");
    Image_Knight = named(new TZQBoardPaintBox(Panel_Base), "Image_Knight");
    Image_Rook = named(new TZQBoardPaintBox(Panel_Base), "Image_Rook");
    Label_Queen = named(new QLabel(Panel_Base), "Label_Queen");
    Label_BiShop = named(new QLabel(Panel_Base), "Label_BiShop");
    Label_Knight = named(new QLabel(Panel_Base), "Label_Knight");
    Label_Rook = named(new QLabel(Panel_Base), "Label_Rook");
    // Queen, bishop, knight, rook: this order is shared with labels and clicks below, which are
    // matched to the choices by index alone.
    m_choices = {Choice{Image_Queen, ZQIC_ST_QUEEN, {}}, Choice{Image_Bishop, ZQIC_ST_BISHOP, {}},
                 Choice{Image_Knight, ZQIC_ST_KNIGHT, {}}, Choice{Image_Rook, ZQIC_ST_ROOK, {}}};
    const std::array<QLabel*, 4> labels{Label_Queen, Label_BiShop, Label_Knight, Label_Rook};
    const std::array<void (TDialogPawnChange::*)(), 4> clicks{
        &TDialogPawnChange::Image_QueenClick, &TDialogPawnChange::Image_BishopClick,
        &TDialogPawnChange::Image_KnightClick, &TDialogPawnChange::Image_RookClick};
    for (int i = 0; i < 4; ++i) {
        Choice& choice = m_choices[i];
        QRect bounds = SolidChoice.translated(ChoiceLeft + i * ChoiceStep, 0);
        if (!m_res.IC_IsStone3D)
            bounds = QRect(bounds.left(), FlatTop, ChoiceWidth, FlatHeight);
        choice.box->setGeometry(bounds);
        choice.box->setCursor(Qt::PointingHandCursor);
        // Holds a reference to an element of m_choices. The array is a member of fixed size, so
        // its elements stay in place as long as the dialog; a container that reallocates would
        // break this.
        choice.box->OnPaint = [&choice](QPainter& p) { p.drawImage(0, 0, choice.picture); };
        // Copied out of the local array, which is gone by the time a click arrives.
        const auto click = clicks[i];
        choice.box->OnMouseDown = [this, click](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            (this->*click)();
        };
        labels[i]->setTextFormat(Qt::PlainText);
        labels[i]->setAlignment(Qt::AlignCenter);
        labels[i]->setGeometry(bounds.left(), 145, ChoiceWidth, 20);
    }
    Btn_Ok = named(new TZQImgGdiBitBtn(Panel_Base), "Btn_Ok");
    Btn_Ok->setGeometry((FormSize.width() - 80) / 2, 172, 80, 28);
    if (bigFont)
        TZQGoDrawUtil::set_GdiBtnSkin_Dark(Btn_Ok, *bigFont, false, m_res);
    Btn_Ok->OnClick = [this](TZQImgGdiBitBtn*) { Btn_OkClick(); };
    if (dic) {
        setWindowTitle(dic->CAP_ICHST_PWCMSG);
        Label_Queen->setText(dic->CAP_ICHSST_WH);
        Label_BiShop->setText(dic->CAP_ICHSST_XG);
        Label_Knight->setText(dic->CAP_ICHSST_MA);
        Label_Rook->setText(dic->CAP_ICHSST_CE);
        Btn_Ok->set_Caption(dic->CAP_OK);
    }
    // Both values must be set before the first drawing: the colour selects the piece pictures and
    // the type selects the red frame.
    change_type = ZQIC_ST_QUEEN;
    img_color = ZQIC_COL_WHITE;
    draw_AllChoices(true);
}

// Finds the picture of a piece in the chosen 3D or flat set. White pictures come first and black
// ones six places later: type 2 is at index 1 for white and 7 for black. Gives null when the set
// or the index is out of range, and the choice is then drawn without a piece. The pointer leads
// into the resource lists and is meant for immediate use.
const QImage* TDialogPawnChange::piece_Picture(int type) const {
    const QList<QList<QImage>>& sets = m_res.IC_IsStone3D ? m_res.IC_3DStoneList : m_res.IC_PtStoneList;
    const int set = m_res.IC_IsStone3D ? m_res.IC_NowStImg3DIdx : m_res.IC_NowStImg2DIdx;
    const int index = type - 1 + (img_color == ZQIC_COL_BLACK ? 6 : 0);
    if (set < 0 || set >= sets.size() || index < 0 || index >= sets[set].size())
        return nullptr;
    return &sets[set][index];
}

// Redraws the cached picture of one choice. With withPiece false only the frame is painted over
// the old content, so a full drawing must have come before; FormCreate sees to that.
void TDialogPawnChange::draw_Choice(Choice& choice, bool withPiece) {
    const QRect bounds = choice.box->geometry();
    if (choice.picture.size() != bounds.size())
        choice.picture = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&choice.picture);
    if (withPiece) {
        // The panel fills the form from its top left corner, so the bounds of the box are also the
        // right source area in the background.
        p.drawImage(QPoint(0, 0), m_background, bounds);
        if (const QImage* piece = piece_Picture(choice.type)) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The margin of 4 keeps the piece clear of the frame, which takes the outer 2 pixels.
            // That is why the frame can change colour without the piece being drawn again.
            p.drawImage(choice.picture.rect().adjusted(4, 4, -4, -4), *piece);
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(choice.type == change_type ? QColor(Qt::red) : QColor(0xCC, 0xCC, 0xCC), 2,
                  Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // A pen of width 2 is centred on its line, so moving the rectangle in by 1 puts the whole
    // stroke inside the picture.
    p.drawRect(QRectF(choice.picture.rect()).adjusted(1, 1, -1, -1));
    p.end();
    choice.box->update();
}

void TDialogPawnChange::draw_AllChoices(bool withPiece) {
    for (Choice& choice : m_choices)
        draw_Choice(choice, withPiece);
}

// A new colour changes the pieces themselves, so background, piece and frame are all drawn again.
// The selected type is kept.
void TDialogPawnChange::set_StoneCol(int stcol) {
    if (stcol == img_color)
        return;
    img_color = quint8(stcol);
    draw_AllChoices(true);
}

// Selection takes effect at the click, not at OK. All four frames are repainted, since the old
// choice must lose its red one.
void TDialogPawnChange::choose(int type) {
    if (type == change_type)
        return;
    change_type = quint8(type);
    draw_AllChoices(false);
}

void TDialogPawnChange::Image_QueenClick() {
    choose(ZQIC_ST_QUEEN);
}

void TDialogPawnChange::Image_BishopClick() {
    choose(ZQIC_ST_BISHOP);
}

void TDialogPawnChange::Image_KnightClick() {
    choose(ZQIC_ST_KNIGHT);
}

void TDialogPawnChange::Image_RookClick() {
    choose(ZQIC_ST_ROOK);
}

// Only ends the modal run with Accepted; change_type already holds the choice.
void TDialogPawnChange::Btn_OkClick() {
    done(QDialog::Accepted);
}
