// The readable shade of a colour, and the walk's checks for faint captions and
// hidden buttons on small fixtures that hold each fault and its sound twin.

#include "controls/CZQDrawnContrast.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/CZQReadableColour.h"
#include "tests/support/CutCaptions.h"
#include "tests/support/HiddenButtons.h"
#include "tests/support/LayoutSettled.h"
#include "tests/support/PoorContrast.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(ReadableColour, ContrastAndTheNearestShadeThatReads) {
    EXPECT_NEAR(TZQReadableColour::contrast(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(TZQReadableColour::contrast(Qt::red, Qt::red), 1.0, 1e-9);
    const struct {
        QColor ink, ground;
    } cases[] = {
        {Qt::red, Qt::white},               // pure red: 4.0 : 1
        {QColor(128, 128, 128), Qt::white}, // mid grey: 3.9 : 1
        {QColor(128, 128, 128), QColor(40, 56, 84)},
        {Qt::yellow, QColor(240, 240, 240)},
    };
    for (const auto& c : cases) {
        const QColor shade = TZQReadableColour::on(c.ink, c.ground);
        EXPECT_GE(TZQReadableColour::contrast(shade, c.ground), TZQReadableColour::Readable)
            << c.ink.name().toStdString() << " on " << c.ground.name().toStdString();
        // The same hue, only darker or lighter.
        if (c.ink.hue() >= 0) {
            EXPECT_NEAR(shade.hue(), c.ink.hue(), 2);
        }
    }
    // A colour that reads stays as it is.
    EXPECT_EQ(TZQReadableColour::on(QColor(0, 128, 0), Qt::white), QColor(0, 128, 0));
}

// A grey that reads by its colour alone, drawn in a small font whose
// anti-aliased strokes come out lighter than the colour: the shade handed out
// reads as drawn, and a colour whose strokes read is kept.
TEST(DrawnContrast, ShadesAColourUntilItsDrawnStrokesRead) {
    QFont small = QGuiApplication::font();
    small.setPixelSize(9);
    const QColor grey(116, 116, 116);
    ASSERT_GE(TZQReadableColour::contrast(grey, Qt::white), TZQReadableColour::Readable);
    const QColor shade = TZQDrawnContrast::readable(grey, Qt::white, small);
    EXPECT_GE(TZQDrawnContrast::drawn(shade, Qt::white, small), TZQReadableColour::Readable)
        << shade.name().toStdString();
    EXPECT_LE(shade.lightness(), grey.lightness());
    EXPECT_EQ(TZQDrawnContrast::readable(Qt::black, Qt::white, small), QColor(Qt::black));
}

QLabel* label(QWidget* parent, const char* name, QColor ink, QPoint at) {
    auto* l = new QLabel(QStringLiteral("Readable words"), parent);
    l->setObjectName(QLatin1String(name));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, ink);
    l->setPalette(pal);
    l->move(at);
    l->adjustSize();
    return l;
}

TEST(ScreenChecks, FindFaintCaptionsOnTheirRealGround) {
    QWidget root;
    root.resize(300, 140);
    root.setAutoFillBackground(true);
    QPalette pal = root.palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    root.setPalette(pal);
    label(&root, "Label_Black", Qt::black, {10, 10});
    label(&root, "Label_White", Qt::white, {10, 40});
    label(&root, "Label_Yellow", Qt::yellow, {10, 70});
    // White on a dark panel reads: the ground is what lies under the text.
    auto* panel = new QWidget(&root);
    panel->setAutoFillBackground(true);
    QPalette dark = panel->palette();
    dark.setColor(QPalette::Window, QColor(30, 40, 60));
    panel->setPalette(dark);
    panel->setGeometry(150, 0, 150, 140);
    label(panel, "Label_OnDark", Qt::white, {10, 10});
    root.show();
    const QString unsettled = wait_LayoutSettled(&root);
    ASSERT_TRUE(unsettled.isEmpty()) << qPrintable(unsettled);

    const QStringList poor = find_PoorContrast(&root);
    ASSERT_EQ(poor.size(), 2) << poor.join('\n').toStdString();
    EXPECT_TRUE(poor[0].startsWith("Label_White")) << poor[0].toStdString();
    EXPECT_TRUE(poor[1].startsWith("Label_Yellow")) << poor[1].toStdString();
}

TEST(ScreenChecks, FindButtonsCutCoveredOrDrawingNothing) {
    QWidget root;
    root.resize(200, 100);
    auto* whole = new QPushButton(QStringLiteral("Whole"), &root);
    whole->setObjectName(QStringLiteral("Btn_Whole"));
    whole->setGeometry(0, 0, 60, 24);
    auto* cut = new QPushButton(QStringLiteral("Cut"), &root);
    cut->setObjectName(QStringLiteral("Btn_Cut"));
    cut->setGeometry(180, 0, 60, 24);
    auto* covered = new QPushButton(QStringLiteral("Covered"), &root);
    covered->setObjectName(QStringLiteral("Btn_Covered"));
    covered->setGeometry(0, 40, 60, 24);
    auto* cover = new QWidget(&root);
    cover->setObjectName(QStringLiteral("Panel_Cover"));
    cover->setGeometry(30, 30, 100, 40);
    auto* blank = new TZQImgGdiBitBtn(&root);
    blank->setObjectName(QStringLiteral("Btn_Blank"));
    blank->setGeometry(150, 70, 20, 20);
    root.show();
    const QString unsettled = wait_LayoutSettled(&root);
    ASSERT_TRUE(unsettled.isEmpty()) << qPrintable(unsettled);

    const QStringList hidden = find_HiddenButtons(&root);
    ASSERT_EQ(hidden.size(), 3) << hidden.join('\n').toStdString();
    EXPECT_TRUE(hidden[0].startsWith("Btn_Cut") && hidden[0].contains("cut to 20x24"));
    EXPECT_TRUE(hidden[1].startsWith("Btn_Covered") && hidden[1].contains("Panel_Cover"));
    EXPECT_TRUE(hidden[2].startsWith("Btn_Blank") && hidden[2].contains("draws nothing"));
}

// A control that asks for a little more room each time it is laid out, as a
// caption grown to its text asks its row to lay out again: each step is one
// more pass of the event loop.
class Grower : public QWidget {
public:
    Grower(int steps, QWidget* parent) : QWidget(parent), steps(steps) {}
    QSize sizeHint() const override { return {40, 10 + 4 * grown}; }
    QSize minimumSizeHint() const override { return sizeHint(); }
    int grown = 0;

protected:
    void resizeEvent(QResizeEvent*) override {
        if (grown < steps) {
            ++grown;
            updateGeometry();
        }
    }

private:
    int steps;
};

TEST(LayoutSettled, WaitsForEveryStepOfALayoutThatGrowsAndNamesOneThatNeverEnds) {
    QWidget root;
    root.setObjectName(QStringLiteral("Panel_Root"));
    auto* column = new QVBoxLayout(&root);
    auto* grower = new Grower(40, &root);
    column->addWidget(grower);
    root.show();
    const QString unsettled = wait_LayoutSettled(&root);
    EXPECT_TRUE(unsettled.isEmpty()) << qPrintable(unsettled);
    EXPECT_EQ(grower->grown, 40);
    EXPECT_GE(grower->height(), 10 + 4 * 40);

    // A part that never stops moving is named once the bound is reached.
    QWidget restless;
    restless.setObjectName(QStringLiteral("Panel_Restless"));
    restless.resize(100, 40);
    auto* mover = new QWidget(&restless);
    mover->resize(20, 20);
    QTimer shaker;
    QObject::connect(&shaker, &QTimer::timeout, [mover] { mover->move(mover->x() == 0 ? 1 : 0, 0); });
    shaker.start(0);
    restless.show();
    const QString never = wait_LayoutSettled(&restless, 300);
    EXPECT_TRUE(never.contains("Panel_Restless") && never.contains("did not settle"))
        << qPrintable(never);
}

QPixmap picture(int side) {
    QPixmap drawn(side, side);
    drawn.fill(Qt::darkBlue);
    return drawn;
}

// A button held smaller than its picture shows a part of it, though no edge
// cuts the button itself.
TEST(ScreenChecks, FindButtonsSmallerThanTheirPicture) {
    QWidget root;
    root.resize(200, 100);
    const struct {
        const char* name;
        int side;
    } buttons[] = {{"Tool_Whole", 24}, {"Tool_Small", 16}};
    int x = 0;
    for (const auto& b : buttons) {
        auto* button = new QToolButton(&root);
        button->setObjectName(QLatin1String(b.name));
        button->setIcon(QIcon(picture(24)));
        button->setIconSize(QSize(24, 24));
        button->setGeometry(x, 10, b.side, b.side);
        x += 40;
    }
    root.show();
    ASSERT_LAYOUT_SETTLED(&root);

    const QStringList hidden = find_HiddenButtons(&root);
    ASSERT_EQ(hidden.size(), 1) << hidden.join('\n').toStdString();
    EXPECT_TRUE(hidden[0].startsWith("Tool_Small") && hidden[0].contains("needs 24x24"))
        << hidden[0].toStdString();
}

// A column whose header the list's edge cuts reads as part of its word, however
// wide the column itself was made.
TEST(ScreenChecks, FindColumnHeadersCutByTheirListsEdge) {
    QWidget root;
    root.resize(500, 200);
    const struct {
        const char* name;
        int width;
    } lists[] = {{"List_Wide", 240}, {"List_Narrow", 160}};
    int x = 0;
    for (const auto& l : lists) {
        auto* list = new QTreeWidget(&root);
        list->setObjectName(QLatin1String(l.name));
        list->setHeaderLabels({QStringLiteral("User"), QStringLiteral("Amount")});
        list->setColumnWidth(0, 120);
        list->setColumnWidth(1, 80);
        list->setGeometry(x, 0, l.width, 150);
        x += l.width + 20;
    }
    root.show();
    ASSERT_LAYOUT_SETTLED(&root);

    const QStringList cuts = find_CutCaptions(&root);
    ASSERT_EQ(cuts.size(), 1) << cuts.join('\n').toStdString();
    EXPECT_TRUE(cuts[0].startsWith("List_Narrow") && cuts[0].contains("column 1") &&
                cuts[0].contains("\"Amount\""))
        << cuts[0].toStdString();
}

} // namespace
