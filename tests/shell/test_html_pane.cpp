// The pages of the builders in the pane, with the click sink of the host side.
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CDHTMLEvent.h"
#include "shell/CZQGoUtils.h"
#include "tests/support/LayoutSettled.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::DispatchResult;
using platform::HtmlPane;

// Where in the document the text `label` stands inside a link, or -1.
int linkPosition(const HtmlPane& pane, const QString& label) {
    // A fragment is a run of text with one character format, so a label is found when it lies
    // wholly inside one such run. The first match in document order wins, which is why labels in
    // these tests must not be part of an earlier link's text. The result is an absolute document
    // position, fit for a QTextCursor.
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().anchorHref().isEmpty() && fragment.text().contains(label))
                return fragment.position() + int(fragment.text().indexOf(label));
        }
    }
    return -1;
}

// Clicks the link text as a user would, with the mouse on the viewport.
bool clickLink(HtmlPane& pane, const QString& label) {
    // The click point is halfway between the cursor rectangles before and after the label, at the
    // height of the first. This needs the label to sit on one line and to be scrolled into view,
    // since the rectangles are in viewport coordinates. The result true says that the click was
    // sent, not that a handler ran.
    const int position = linkPosition(pane, label);
    if (position < 0)
        return false;
    QTextCursor cursor(pane.document());
    cursor.setPosition(position);
    const QRect start = pane.cursorRect(cursor);
    cursor.setPosition(position + int(label.size()));
    const QPoint point((start.x() + pane.cursorRect(cursor).x()) / 2, start.center().y());
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

// Holds a pane with the message page loaded and a handler that notes the user id of each reported
// click. A click on a nick ends at the element hd_event, and the handler then reads the id from
// hd_pmt.
class PaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        pane.resize(400, 300);
        pane.show();
        // The page has to be loaded before the handler is set, because loading another page
        // releases the handlers set so far.
        pane.loadPage(TZQGoUtils::get_HtmlPageString());
        pane.setElementClickHandler(
            QStringLiteral("hd_event"), userSink.HookEventHandler([this](TDHTMLEvent*) {
                reported.append(pane.elementValue(QStringLiteral("hd_pmt")));
            }));
    }

    // The sinks outlive the pane, which lets their handlers go as it closes.
    TDHTMLEvent userSink;
    // Members are destroyed in reverse order of declaration, so both sinks must stay above the
    // pane. A second sink lets a test tell diagram clicks from user clicks.
    TDHTMLEvent diagramSink;
    HtmlPane pane;
    QStringList reported;
};

TEST_F(PaneTest, ClickOnANickReachesTheHostWithTheUserId) {
    pane.appendFragment(
        TZQGoUtils::get_HtmlUsTextMsgString(QStringLiteral("user42"), QStringLiteral("Alice"),
                                            QStringLiteral("5d"), QStringLiteral("hello"), true));
    // The final argument true makes the builder treat the message as plain text and escape it. The
    // rank goes in brackets between nick and message.
    EXPECT_TRUE(pane.toPlainText().contains(QStringLiteral("Alice  (5d) > hello")));
    ASSERT_TRUE(clickLink(pane, QStringLiteral("Alice")));
    EXPECT_EQ(reported, QStringList{QStringLiteral("user42")});
    // The page's hidden inputs are not shown, and its script is not text either.
    EXPECT_FALSE(pane.toPlainText().contains(QStringLiteral("function")));
}

TEST_F(PaneTest, ANickHoldingMarkupShowsAsText) {
    pane.appendFragment(TZQGoUtils::get_HtmlUsTextMsgString(
        QStringLiteral("u1"),
        QStringLiteral("<b>Bob</b><a href=\"x\" onclick=set_pm(\"admin\")>x</a>"),
        QStringLiteral("1k"), QStringLiteral("<i>hi</i>"), true));
    const QString text = pane.toPlainText();
    EXPECT_TRUE(
        text.contains(QStringLiteral("<b>Bob</b><a href=\"x\" onclick=set_pm(\"admin\")>x</a>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<i>hi</i>")));
    // The nick carries its own anchor with another id. As the whole nick is shown as one link
    // text, a click on Bob must report u1 and never admin.
    ASSERT_TRUE(clickLink(pane, QStringLiteral("Bob")));
    EXPECT_EQ(reported, QStringList{QStringLiteral("u1")});
}

TEST_F(PaneTest, MarkupOutsideTheBuildersMakesNoLinks) {
    // Unescaped markup cannot forge a report either: only the page's own click calls link.
    pane.appendFragment(
        QStringLiteral("<div><a href=\"zqpane:0\">forged</a>"
                       "<a onclick=\"evil()\">other</a><script>x()</script></div>"));
    // One anchor brings a ready-made href and the other a script call that the pane does not know.
    // Neither may keep an anchor format, and linkPosition gives -1 when no link holds the label.
    EXPECT_EQ(linkPosition(pane, QStringLiteral("forged")), -1);
    EXPECT_EQ(linkPosition(pane, QStringLiteral("other")), -1);
    EXPECT_FALSE(pane.toPlainText().contains(QStringLiteral("x()")));
}

TEST_F(PaneTest, IdsThatComeBackAreCheckedAgainstTheHost) {
    // The check captures this set by reference, so the set must live as long as clicks are made.
    const std::set<QString> known = {QStringLiteral("friend")};
    pane.setValueCheck(QStringLiteral("hd_pmt"),
                       [&](const QString& id) { return known.count(id) > 0; });
    pane.appendFragment(TZQGoUtils::get_HtmlUsTextMsgString(
        QStringLiteral("stranger"), QStringLiteral("S"), QString(), QString(), true));
    pane.appendFragment(TZQGoUtils::get_HtmlUsTextMsgString(
        QStringLiteral("friend"), QStringLiteral("F"), QString(), QString(), true));
    // Both links exist and both clicks are sent, so clickLink succeeds twice. The id stranger
    // fails the value check and never reaches the handler, which leaves friend as the one report.
    ASSERT_TRUE(clickLink(pane, QStringLiteral("S")));
    ASSERT_TRUE(clickLink(pane, QStringLiteral("F")));
    EXPECT_EQ(reported, QStringList{QStringLiteral("friend")});
}

TEST_F(PaneTest, IdsWithSpecialCharactersComeBackUnchanged) {
    // The id mixes quotes, a backslash, angle brackets and an ampersand, which have a meaning in
    // markup or in a script string. It must pass through the builder, the page and the click and
    // come back character for character.
    const QString id = QStringLiteral("a \"b\" 'c' \\ <d>&");
    pane.appendFragment(
        TZQGoUtils::get_HtmlUsTextMsgString(id, QStringLiteral("Odd"), QString(), QString(), true));
    ASSERT_TRUE(clickLink(pane, QStringLiteral("Odd")));
    EXPECT_EQ(reported, QStringList{id});
}

TEST_F(PaneTest, FontStepsStopAtTheirLimits) {
    EXPECT_EQ(pane.fontPixelSize(), 11);
    // At one pixel a click, fifteen clicks from 11 would reach 26, but the size stops at 21. The
    // button still answers true at the limit. Going down, fifteen clicks from 21 would reach 6,
    // and the size stops at 9.
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(pane.clickElement(QStringLiteral("inc_ftsize")));
    EXPECT_EQ(pane.fontPixelSize(), 21);
    EXPECT_EQ(pane.document()->defaultFont().pixelSize(), 21);
    for (int i = 0; i < 15; ++i)
        pane.clickElement(QStringLiteral("dec_ftsize"));
    EXPECT_EQ(pane.fontPixelSize(), 9);
    // The default button goes straight back to the starting size from wherever the steps ended.
    pane.clickElement(QStringLiteral("dft_ftsize"));
    EXPECT_EQ(pane.fontPixelSize(), 11);
}

TEST_F(PaneTest, FragmentsGoToTheEndAndAutoScrollShowsThem) {
    for (int i = 0; i < 60; ++i)
        pane.appendFragment(
            TZQGoUtils::get_HtmlTextMsgString(QStringLiteral("line-%1").arg(i), true));
    const QStringList lines = pane.toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 60);
    EXPECT_EQ(lines.first(), QStringLiteral("> line-0"));
    EXPECT_EQ(lines.last(), QStringLiteral("> line-59"));
    // The bar is moved to the top first, since a pane that already stood at the end would pass
    // without any scrolling.
    pane.verticalScrollBar()->setValue(0);
    ASSERT_TRUE(pane.clickElement(QStringLiteral("auto_scroll")));
    // With nothing to scroll, value and maximum would both be 0 and the next comparison would
    // prove nothing.
    EXPECT_GT(pane.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum());
    // A font step keeps every appended line.
    pane.clickElement(QStringLiteral("inc_ftsize"));
    EXPECT_EQ(pane.toPlainText().split(u'\n'), lines);
}

TEST_F(PaneTest, TheOldestLinesLeaveAndTheKeptLinksStillReportTheirIds) {
    // Enough for the oldest lines to leave twice.
    const int total = HtmlPane::MaxFragments + HtmlPane::TrimBatch + HtmlPane::TrimBatch / 2 + 1;
    // The x after the number keeps labels apart: linkPosition looks for contained text, so N1
    // alone would also match N10, while N1x does not.
    for (int i = 0; i < total; ++i)
        pane.appendFragment(TZQGoUtils::get_HtmlUsTextMsgString(
            QStringLiteral("u%1").arg(i), QStringLiteral("N%1x").arg(i), QString(),
            QStringLiteral("line-%1").arg(i), true));
    EXPECT_LE(pane.fragmentCount(), HtmlPane::MaxFragments);
    // Each fragment shows as one line, so the line count has to agree with the pane's own count
    // after trimming.
    const QStringList lines = pane.toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), pane.fragmentCount());
    // Lines are numbered from 0 and leave from the front, so the number of lines gone is also the
    // number of the first one kept. If 130 were added and 100 remained, the first kept would be
    // line-30.
    const int first = total - pane.fragmentCount();
    EXPECT_GT(first, 0);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("line-%1").arg(first))) << lines.first().toStdString();
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("line-%1").arg(total - 1)));
    // The links of the kept lines, the first and the newest, report their own users.
    // (The late scroll to the end comes first, as it would before a user's click.)
    ASSERT_LAYOUT_SETTLED(&pane);
    // clickLink works on what is in view, so the pane is scrolled to the top for the oldest kept
    // line and to the end for the newest.
    pane.verticalScrollBar()->setValue(0);
    ASSERT_TRUE(clickLink(pane, QStringLiteral("N%1x").arg(first)));
    pane.clickElement(QStringLiteral("auto_scroll"));
    ASSERT_TRUE(clickLink(pane, QStringLiteral("N%1x").arg(total - 1)));
    EXPECT_EQ(reported, (QStringList{QStringLiteral("u%1").arg(first),
                                     QStringLiteral("u%1").arg(total - 1)}));
    // A font step shows the same lines, with links that still work.
    pane.clickElement(QStringLiteral("inc_ftsize"));
    EXPECT_EQ(pane.toPlainText().split(u'\n'), lines);
    // The font step changes the layout again, so it has to settle before a click position is
    // taken. The click then goes to the next line's link, whose id has not been reported yet.
    ASSERT_LAYOUT_SETTLED(&pane);
    pane.verticalScrollBar()->setValue(0);
    ASSERT_TRUE(clickLink(pane, QStringLiteral("N%1x").arg(first + 1)));
    EXPECT_EQ(reported.last(), QStringLiteral("u%1").arg(first + 1));
}

TEST_F(PaneTest, AnOverLongLineIsShownCutWithAMark) {
    const QString face = TZQGoUtils::get_HtmlOnlyIMGString(QStringLiteral("f.gif"), true);
    // The lengths place the awkward content around the limit: the blanks start 2 characters before
    // it and the pictures 5 before it. The last case stays 40 below, which leaves room for the
    // nick and the signs that the builder adds.
    const struct {
        const char* what;
        QString text;
        bool cut;
    } cases[] = {
        {"plain text", QString(100000, u'x'), true},
        {"a blank at the cut",
         TZQGoUtils::get_HtmlTextFromMsgString(QString(HtmlPane::MaxFragmentChars - 3, u'y') +
                                               "a b c d e"),
         true},
        {"pictures at the cut", QString(HtmlPane::MaxFragmentChars - 5, u'p') + face.repeated(10),
         true},
        {"just within", QString(HtmlPane::MaxFragmentChars - 40, u'z'), false},
    };
    for (const auto& c : cases) {
        // Loading the page again empties the pane, so each case starts with no lines and must end
        // with exactly two.
        pane.loadPage(TZQGoUtils::get_HtmlPageString());
        // The text is markup already, as the room's chat receiver passes it.
        pane.appendFragment(TZQGoUtils::get_HtmlUsTextMsgString(
            QStringLiteral("u"), QStringLiteral("Nick"), QString(), c.text, false));
        pane.appendFragment(TZQGoUtils::get_HtmlTextMsgString(QStringLiteral("after"), true));
        const QStringList lines = pane.toPlainText().split(u'\n');
        // The line appended afterwards must stand alone. A cut that left an element open could
        // swallow it or join it to the long line.
        ASSERT_EQ(lines.size(), 2) << c.what;
        EXPECT_EQ(lines.first().endsWith(HtmlPane::CutMark.trimmed()), c.cut) << c.what;
        // The 40 extra characters allow for the text around the message and for the mark itself.
        EXPECT_LE(lines.first().size(), HtmlPane::MaxFragmentChars + 40) << c.what;
        // No character reference is left broken by the cut.
        EXPECT_FALSE(lines.first().contains(u'&')) << c.what;
        EXPECT_EQ(lines.last(), QStringLiteral("> after")) << c.what;
    }
}

TEST_F(PaneTest, DiagramLinksReportThroughTheirOwnInputs) {
    // Diagram links use the inputs hd_scdgevent and hd_scdgmpt, user links hd_event and hd_pmt.
    // The two lists show that one message with both kinds of link keeps them apart.
    QStringList diagrams;
    pane.setElementClickHandler(
        QStringLiteral("hd_scdgevent"), diagramSink.HookEventHandler([&](TDHTMLEvent*) {
            diagrams.append(pane.elementValue(QStringLiteral("hd_scdgmpt")));
        }));
    TZQGoHtmlTexts texts;
    texts.CAP_SCMDGM = QStringLiteral("Dgm");
    pane.appendFragment(TZQGoUtils::get_HtmlUsScmDgmMsgString(
        texts, QStringLiteral("77"), QStringLiteral("u5"), QStringLiteral("Carol"),
        QStringLiteral("2d"), QStringLiteral("look"), false));
    // The link text is the caption, a dash and the diagram number, here Dgm and 77.
    ASSERT_TRUE(clickLink(pane, QStringLiteral("Dgm-77")));
    ASSERT_TRUE(clickLink(pane, QStringLiteral("Carol")));
    EXPECT_EQ(diagrams, QStringList{QStringLiteral("77")});
    EXPECT_EQ(reported, QStringList{QStringLiteral("u5")});
}

TEST(HtmlPane, VariationAndFacePagesReportTheirValues) {
    TDHTMLEvent sink;
    HtmlPane pane;
    pane.resize(400, 300);
    pane.show();
    QStringList reported;
    const QList<TZQGoHtmlVariation> variations = {{QStringLiteral("v1"), QStringLiteral("a try")},
                                                  {QStringLiteral("v2"), QString()}};
    pane.loadPage(TZQGoUtils::get_HtmlTextFromGMVaryInfo(QStringLiteral("Var"), &variations));
    EXPECT_FALSE(pane.hasElement(QStringLiteral("inc_ftsize")));
    pane.setElementClickHandler(QStringLiteral("hd_event"),
                                sink.HookEventHandler([&](TDHTMLEvent*) {
                                    reported.append(pane.elementValue(QStringLiteral("hd_pmt")));
                                }));
    // Variations are counted from 1 in their link text, so Var-2 is the second entry. Its empty
    // description must not stop it from getting a link, and the report is its id, not its number.
    ASSERT_TRUE(clickLink(pane, QStringLiteral("Var-2")));
    EXPECT_EQ(reported, QStringList{QStringLiteral("v2")});

    // The picker's faces are pictures; a click on one reports its number.
    pane.loadPage(
        TZQGoUtils::get_HtmlPageFacesString(QStringLiteral("/nonexistent/"), 2, 1100, 1, 4));
    EXPECT_EQ(sink.get_RefCount(), 0); // the old page let its handler go
    // The first handler went with the variation page, so the new page needs its own.
    pane.setElementClickHandler(QStringLiteral("hd_event"),
                                sink.HookEventHandler([&](TDHTMLEvent*) {
                                    reported.append(pane.elementValue(QStringLiteral("hd_pmt")));
                                }));
    int anchors = 0;
    QString href;
    // Pictures have no text for linkPosition to find, so the anchors are counted by format and the
    // first href is kept. The page was asked for 2 faces starting at 1100.
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().anchorHref().isEmpty()) {
                ++anchors;
                if (href.isEmpty())
                    href = it.fragment().charFormat().anchorHref();
            }
        }
    }
    EXPECT_EQ(anchors, 2);
    ASSERT_FALSE(href.isEmpty());
    // With no label to click on, the pane's own signal is sent with the href that the document
    // holds, and it must lead to the first face's number.
    emit pane.anchorClicked(QUrl(href));
    EXPECT_EQ(reported.last(), QStringLiteral("1100"));

    // Hovering a face of the first three columns previews it in the top-right corner.
    emit pane.highlighted(QUrl(href));
    const auto* preview = pane.viewport()->findChild<QLabel*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    // The preview is 50 pixels square and starts 56 from the right edge, which leaves a gap of 6.
    // In a viewport 400 wide it would cover x 344 to 393.
    EXPECT_EQ(preview->geometry(), QRect(pane.viewport()->width() - 56, 0, 50, 50));
    // An empty URL is what a text browser signals when the mouse leaves a link, so the preview has
    // to hide.
    emit pane.highlighted(QUrl());
    EXPECT_FALSE(preview->isVisible());
}

TEST(DHTMLEvent, HookReplacesTheHandlerAndAnEmptySinkDoesNothing) {
    TDHTMLEvent sink;
    EXPECT_EQ(sink.invoke(0), DispatchResult::NotImplemented);
    int first = 0, second = 0;
    // The hook returns the sink itself, which is why its result can be handed straight to
    // setElementClickHandler. The handler gets the same sink as its sender.
    EXPECT_EQ(sink.HookEventHandler([&](TDHTMLEvent* sender) {
        EXPECT_EQ(sender, &sink);
        ++first;
    }),
              &sink);
    sink.invoke(0);
    sink.HookEventHandler([&](TDHTMLEvent*) { ++second; });
    sink.invoke(0);
    // One call each shows that a new handler takes the place of the old one and is not added to
    // it.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // A throwing handler still answers the call.
    sink.HookEventHandler([](TDHTMLEvent*) { throw std::runtime_error("host failed"); });
    // The exception must end inside invoke. The caller gets the same answer as from a sink without
    // a handler.
    EXPECT_EQ(sink.invoke(0), DispatchResult::NotImplemented);

    // The start value 9 shows that the call really writes its result: zero, as there is no type
    // information to offer.
    quint32 count = 9;
    EXPECT_EQ(sink.getTypeInfoCount(&count), DispatchResult::Ok);
    EXPECT_EQ(count, 0u);
    void* object = nullptr;
    EXPECT_EQ(sink.queryInterface(platform::DispatchInterface::Dispatch, &object),
              DispatchResult::Ok);
    // The cast names the base that is handed out, whose address may differ from that of the whole
    // object. Releasing the reference brings the count to 0, and this sink lives on the stack, so
    // release must not delete it.
    EXPECT_EQ(object, static_cast<platform::HtmlDispatch*>(&sink));
    EXPECT_EQ(sink.release(), 0u);
}

TEST(DHTMLEvent, ThePaneNeverFreesTheSink) {
    auto sink = std::make_unique<TDHTMLEvent>();
    {
        HtmlPane pane;
        pane.loadPage(TZQGoUtils::get_HtmlPageString());
        // Hooking a null handler still yields a valid sink, and the pane's hold on it counts as
        // one reference. The click below succeeds although nothing is there to run.
        pane.setElementClickHandler(QStringLiteral("hd_event"), sink->HookEventHandler(nullptr));
        EXPECT_EQ(sink->get_RefCount(), 1);
        EXPECT_TRUE(pane.clickElement(QStringLiteral("hd_event")));
    }
    // The closed pane has given its reference back, and the sink still answers. If the pane had
    // freed it, this call would touch dead memory and the unique_ptr would free it again.
    EXPECT_EQ(sink->get_RefCount(), 0);
    EXPECT_EQ(sink->invoke(0), DispatchResult::NotImplemented);
}

} // namespace
