/*
 * Pins the HTML that TZQGoUtils builds for the comment pane, the variation pane, the face picker
 * and chat lines. Expected pages are put together from the shared page constants and short
 * literals and mostly compared as whole strings, so doubled blanks and the kind of quotes count as
 * well. Captions come from the plain struct filled by texts() or, in the last test, from a
 * dictionary read from a file. Links in the pages call set_pm or set_scdg, which store an id in a
 * hidden input and click a second one, so escaping of ids is checked along with that of visible
 * text.
 */
#include "go/ZQGoRecords.h"
#include "protocol/ZQMornaSmcDgm_Info.h"
#include "shell/CZQGoUtils.h"

#include <gtest/gtest.h>

namespace {

// Opens one line of a pane; the expected strings close it with their own </div>.
const QString LineOpener =
    QStringLiteral(R"(<div width="100%" align="left" style="font-size:1.0em;line-height:170%">)");

// Follows </body> and closes the page. set_pm and set_scdg use separate pairs of inputs, so a
// click on a player and one on a diagram stay distinct. The size limits are tested before the
// step: 20 still grows to 21 and 10 still shrinks to 9. to_scroll asks for far more than a page's
// height, which the browser cuts to the bottom.
const QString StandardScript = QStringLiteral(
    R"(<script>function set_pm(pm){window.myform.hd_pmt.value=pm;window.myform.hd_event.click();})"
    R"(function set_scdg(pm){window.myform.hd_scdgmpt.value=pm;window.myform.hd_scdgevent.click();})"
    R"(function to_scroll(){document.body.scrollTop=1000000;})"
    R"(function incFontSz(){var fs = parseInt(document.body.style.fontSize);if (fs > 20){  return; })"
    R"(fs = fs + 1;document.body.style.fontSize = fs + "px";})"
    R"(function decFontSz(){var fs = parseInt(document.body.style.fontSize);if (fs < 10){  return; })"
    R"(fs = fs - 1;document.body.style.fontSize = fs + "px";})"
    R"(function dftFontSz(){document.body.style.fontSize = "11px";}</script></html>)");

// The ids have to agree with StandardScript, which reaches the inputs through window.myform. The
// first four inputs exist to be clicked: each runs one script function, so code outside the page
// can scroll it or change its font size.
const QString StandardTop = QStringLiteral(
    R"(<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8" /></head>)"
    R"(<body width=100% bgcolor=#f8f8f8 align=left clientTop=0 clientLeft=0 )"
    R"(style="{margin:3;line-height:170%;overflow:auto;font-size:11px;border:0;padding:0}">)"
    R"(<form name="myform" id="myform">)"
    R"(<input type="hidden" id="auto_scroll" onclick=to_scroll()>)"
    R"(<input type="hidden" id="inc_ftsize" onclick=incFontSz()>)"
    R"(<input type="hidden" id="dec_ftsize" onclick=decFontSz()>)"
    R"(<input type="hidden" id="dft_ftsize" onclick=dftFontSz()>)"
    R"(<input type="hidden" id="hd_pmt"><input type="hidden" id="hd_event">)"
    R"(<input type="hidden" id="hd_scdgmpt"><input type="hidden" id="hd_scdgevent"></form>)");

// %1% marks the place of the move number. The three captions belong to different kinds of game,
// and the words differ so that a test can see which one was picked.
TZQGoHtmlTexts texts() {
    TZQGoHtmlTexts t;
    t.CAP_SCMDGM = QStringLiteral("Diagram");
    t.BOC_VYDGMNTCAP_GO = QStringLiteral("Move %1% notes");
    t.BOC_VYDGMNTCAP_CC = QStringLiteral("CC move %1%");
    t.BOC_VYDGMNTCAP_IC = QStringLiteral("IC move %1%");
    t.BOC_VYIPTERROR = QStringLiteral("Input error");
    return t;
}

using Variation = ZQGO_VARYINFO;
using Diagram = ZQMornaSmcDgm_Info;

// Sets the three fields that the comment pane tests need and leaves the others at their defaults.
Diagram diagram(const QString& id, const QString& record, const QString& note) {
    Diagram d;
    d.sdgm_id = id;
    d.sdgm_qpinfo = record;
    d.sdgm_note = note;
    return d;
}

TEST(UtilsHtml, EscapingOfMessageTexts) {
    // Blanks become &nbsp; so that runs of them survive in the page, and a carriage return becomes
    // a line break.
    EXPECT_EQ(TZQGoUtils::get_HtmlTextFromMsgString(QStringLiteral("a<b> c\r")),
              QStringLiteral("a&lt;b&gt;&nbsp;c<br>"));
    // The ampersand has to be replaced before the other characters, or the & of a fresh &lt; would
    // be escaped again.
    EXPECT_EQ(TZQGoUtils::get_HtmlTextFromMsgString(QStringLiteral("&\"'")),
              QStringLiteral("&amp;&quot;&#39;"));
    // Complete references such as &nbsp; and &#65; pass through, while &bogus lacks its semicolon
    // and so has its ampersand escaped. Unlike in the function above, blanks stay blanks.
    EXPECT_EQ(TZQGoUtils::to_HtmlEscapedKeepRefs(QStringLiteral("&nbsp;<b>&bogus &#65;")),
              QStringLiteral("&nbsp;&lt;b&gt;&amp;bogus &#65;"));
}

TEST(UtilsHtml, StandardPageAsText) {
    // The head, the form, an empty body and the script, in that order; the script stands after
    // </body>.
    EXPECT_EQ(TZQGoUtils::get_HtmlPageString(),
              StandardTop + QStringLiteral("</body>") + StandardScript);
    // Without a caption, entries or tip the comment pane is the same skeleton.
    EXPECT_EQ(TZQGoUtils::get_HtmlPageString_Boc(texts(), 1, 0,
                                                 static_cast<QList<Diagram>*>(nullptr), false),
              TZQGoUtils::get_HtmlPageString());
}

TEST(UtilsHtml, CommentPaneNumbersEveryDiagramAndLinksOnlyThoseWithARecord) {
    // The first diagram has no record and gets no link, but it still takes number 1, so the link
    // of the second reads Diagram-2.
    const QList<Diagram> diagrams = {
        diagram(QStringLiteral("d1"), QString(), QStringLiteral("first")),
        diagram(QStringLiteral("d2"), QStringLiteral("(;B[aa])"), QStringLiteral("second <i>"))};
    const QString page = TZQGoUtils::get_HtmlPageString_Boc(texts(), 2, 7, &diagrams, true);
    // Kind 2 selects the CC text. Its %1% is replaced by the number 7 together with the font tag
    // and a &nbsp; on each side.
    const QString caption =
        LineOpener + QStringLiteral(R"(<span style="color:#0000ff"><b>CC move )") +
        QStringLiteral(R"(&nbsp;<font color="#800000">7</font>&nbsp;</b></span></div>)");
    // The note of an entry with a link sits in a line of its own inside the entry's line, hence
    // two openers in a row and two closing tags.
    const QString entries =
        LineOpener + QStringLiteral("first</div>") + LineOpener + LineOpener +
        QStringLiteral("second&nbsp;&lt;i&gt;</div>") +
        QStringLiteral(
            R"(<span style="color:blue;font-isze:1.1em;"><a  style=cursor:hand onclick=set_scdg("d2")>)") +
        QStringLiteral("<b> 【 Diagram-2 】</b></a></span></div>");
    // Built by the tested class itself, so this test checks where the tip stands; its markup is
    // pinned in SmallFragments.
    const QString tip =
        TZQGoUtils::get_HtmlSystemTipsString(QString(), QStringLiteral("Input error"));
    EXPECT_EQ(page,
              StandardTop + caption + entries + tip + QStringLiteral("</body>") + StandardScript);
    // Mind the order of the numbers: this function takes the move and then the kind,
    // get_HtmlPageString_Boc the kind and then the move.
    EXPECT_EQ(TZQGoUtils::get_HtmlBocVYDgmNoteCap(texts(), 7, 2), caption);
    // Kind 9 is unknown and falls back to the Go caption.
    EXPECT_TRUE(
        TZQGoUtils::get_HtmlBocVYDgmNoteCap(texts(), 3, 9).contains(QStringLiteral("<b>Move ")));
}

TEST(UtilsHtml, VariationPaneLabelsIdsByPosition) {
    // The first variation has a text but no id and becomes plain text; the second has an id but no
    // text and becomes a link. The label counts positions, so it is Var-2 although it is the only
    // link.
    const QList<Variation> variations = {{QString(), QStringLiteral("text & more")},
                                         {QStringLiteral("v9"), QString()}};
    const QString page = TZQGoUtils::get_HtmlTextFromGMVaryInfo(QStringLiteral("Var"), &variations);
    const QString opener = QStringLiteral(
        R"(<table width="100%"><tr><td><table border="0" width="100%" align="left" cellspacing="0" )"
        R"(cellpadding="0" style={font-size:11px;}>)");
    const QString closer = QStringLiteral("</td></tr></table></td></tr></table>");
    // The script here is shorter than StandardScript: it has set_pm and to_scroll, but neither
    // set_scdg nor the font functions.
    const QString expected =
        TZQGoUtils::get_HtmlPageBocRMHeadString() + opener +
        QStringLiteral(R"(<tr><td><font size="2">text&nbsp;&amp;&nbsp;more </font>)") + closer +
        opener +
        QStringLiteral(
            R"(<tr><td><font size="2"><font color=blue><a  style=cursor:hand onclick=set_pm("v9")>Var-2</a>)") +
        closer +
        QStringLiteral(
            R"(</body><script>function set_pm(pm){window.myform.hd_pmt.value=pm;window.myform.hd_event.click();})"
            R"(function to_scroll(){document.body.scrollTop=1000000;}</script></html>)");
    EXPECT_EQ(page, expected);
    // The head above comes from the same function that the page uses, so its ending is checked
    // here on its own: set_pm needs the hd_event input inside the form.
    EXPECT_TRUE(TZQGoUtils::get_HtmlPageBocRMHeadString().endsWith(
        QStringLiteral(R"(<input type='hidden'  id='hd_event'></form>)")));
}

TEST(UtilsHtml, FacePickerFillsOrCutsItsTable) {
    // Five faces from number 1100 on, in 2 rows of 4: the 8 cells hold 5 pictures and 3 blank
    // fillers.
    const QString page =
        TZQGoUtils::get_HtmlPageFacesString(QStringLiteral("C:\\faces\\"), 5, 1100, 2, 4);
    EXPECT_EQ(page.count(QStringLiteral("<tr ")), 2);
    EXPECT_EQ(page.count(QStringLiteral("onclick=set_pm(")), 5);
    EXPECT_EQ(page.count(QStringLiteral("<td width=\"32\">&nbsp;</td>")), 3);
    // The backslashes of the folder come out as slashes, since a backslash inside the script
    // string would start an escape. The number passed to set_pm is the picture's name without its
    // extension.
    EXPECT_TRUE(page.contains(QStringLiteral(
        R"(<td width="32"><img src="C:/faces/1103.gif" width="30" height="30"  )"
        R"(onmouseover='border=1;to_enter("C:/faces/1103.gif","1")' onMouseout="border=0;)"
        R"x(to_leave()" onclick=set_pm("1103")></td>)x")));
    EXPECT_TRUE(page.contains(QStringLiteral(R"(to_enter("C:/faces/1102.gif","2"))")));

    // One row of 3 has room for 1200 to 1202, so the other 47 of the 50 faces are left out.
    const QString cut = TZQGoUtils::get_HtmlPageFacesString(QStringLiteral("f/"), 50, 1200, 1, 3);
    EXPECT_EQ(cut.count(QStringLiteral("onclick=set_pm(")), 3);
    EXPECT_FALSE(cut.contains(QStringLiteral("1203.gif")));
    EXPECT_TRUE(cut.startsWith(TZQGoUtils::get_HtmlPageFacesHeadString()));
    EXPECT_TRUE(cut.endsWith(TZQGoUtils::get_HtmlPageFacesBottomString()));
}

TEST(UtilsHtml, ChatLines) {
    // The link carries the id u7, while the reader sees the nick and the rank.
    const QString link = QStringLiteral(
        R"(<span style="color:blue;font-isze:1.1em;"><a  style=cursor:hand onclick=set_pm("u7")>)"
        R"(<u>Nick</u>&nbsp;&nbsp;(3d)</a></span>&nbsp;&gt;&nbsp;)");
    // The last argument asks for the message text to be escaped; with false, as in the next check,
    // it goes in unchanged.
    EXPECT_EQ(TZQGoUtils::get_HtmlUsTextMsgString(QStringLiteral("u7"), QStringLiteral("Nick"),
                                                  QStringLiteral("3d"), QStringLiteral("hi <b>"),
                                                  true),
              LineOpener + link + QStringLiteral("hi&nbsp;&lt;b&gt;</div>"));
    // A caller that escaped its text itself may have put pictures into it.
    EXPECT_EQ(TZQGoUtils::get_HtmlUsTextMsgString(QStringLiteral("u7"), QStringLiteral("Nick"),
                                                  QStringLiteral("3d"),
                                                  QStringLiteral("<img src=\"f\">"), false),
              LineOpener + link + QStringLiteral("<img src=\"f\"></div>"));
    // A line without a sender starts with the > sign and has no link.
    EXPECT_EQ(
        TZQGoUtils::get_HtmlTextMsgString(QStringLiteral("a b"), true),
        LineOpener +
            QStringLiteral(
                R"(&gt;<span style="font-size:1.0em;color:#630000">&nbsp;a&nbsp;b</span></div>)"));
}

TEST(UtilsHtml, OutsideTextsAndIdsAreEscaped) {
    // The id, the nick and the rank each hold characters that could end a string, an attribute or
    // a tag. The message is empty, so whatever shows up in the line comes from these three.
    const QString line = TZQGoUtils::get_HtmlUsTextMsgString(
        QStringLiteral("x\")><script>"), QStringLiteral("<b>boss</b>"), QStringLiteral("9d'"),
        QString(), true);
    EXPECT_FALSE(line.contains(QStringLiteral("<script>")));
    EXPECT_FALSE(line.contains(QStringLiteral("<b>")));
    // The id is escaped twice, first for the script string and then for the attribute. The browser
    // turns &quot; back into a quote before the script runs, and the backslash then keeps that
    // quote inside the string.
    EXPECT_TRUE(line.contains(QStringLiteral("onclick=set_pm(\"x\\&quot;)&gt;&lt;script&gt;\")")));
    EXPECT_TRUE(line.contains(QStringLiteral("<u>&lt;b&gt;boss&lt;/b&gt;</u>")));
    EXPECT_TRUE(line.contains(QStringLiteral("(9d&#39;)")));
    // The onclick attribute is written without quotes, so a raw blank would end it; as &#32; the
    // blank stays part of the value.
    EXPECT_EQ(TZQGoUtils::to_HtmlScriptArg(QStringLiteral("a b")), QStringLiteral("a&#32;b"));

    // The id appears both as the argument of set_scdg and in the visible label, and must be
    // escaped in both places.
    const QString diagram = TZQGoUtils::get_HtmlUsScmDgmMsgString(
        texts(), QStringLiteral("<d>"), QStringLiteral("u1"), QStringLiteral("N"),
        QStringLiteral("1k"), QStringLiteral("note<"), false);
    EXPECT_EQ(
        diagram,
        LineOpener +
            QStringLiteral(
                R"(<span style="color:blue;font-isze:1.1em;"><a  style=cursor:hand onclick=set_pm("u1")>)"
                R"(<u>N</u>&nbsp;&nbsp;(1k)</a></span>&nbsp;&gt;&nbsp;note&lt;)") +
            QStringLiteral(
                R"(<span style="color:blue;font-isze:1.1em;"><a  style=cursor:hand onclick=set_scdg("&lt;d&gt;")>)") +
            QStringLiteral(" ( Diagram-&lt;d&gt; )</a></span></div>"));
    // With true as the last argument the sender's link gives way to the plain > form of
    // get_HtmlTextMsgString.
    EXPECT_TRUE(
        TZQGoUtils::get_HtmlUsScmDgmMsgString(texts(), QStringLiteral("5"), QString(), QString(),
                                              QString(), QStringLiteral("n"), true)
            .startsWith(LineOpener +
                        QStringLiteral(
                            R"(&gt;<span style="font-size:1.0em;color:#630000">&nbsp;n</span>)")));

    // The tags are escaped, but the blank before "left" stays an ordinary one, unlike in chat
    // text.
    EXPECT_EQ(
        TZQGoUtils::get_HtmlSystemInfoString(QStringLiteral("<i>Bob</i> left"),
                                             QStringLiteral("#b10006")),
        QStringLiteral(
            R"(<div width="100%" align="left" style="line-height:240%"><span style="font-size:1.1em;color:#b10006">)"
            R"(&lt;i&gt;Bob&lt;/i&gt; left</span></div>)"));
    // References already in the text are kept, while the lone ampersand in A&B is escaped. The
    // last argument sets the text in bold.
    EXPECT_EQ(
        TZQGoUtils::get_HtmlSystemInfoClipStr(QStringLiteral("&nbsp;A&B&nbsp;"),
                                              QStringLiteral("#800000"), true),
        QStringLiteral(
            R"(<span style="font-size:1.1em;line-height:240%;color:#800000"><b>&nbsp;A&amp;B&nbsp;</b></span>)"));
    // The number 3 is given by the caller and goes straight into the label. Note and link share
    // one line here, without the inner line of the comment pane.
    EXPECT_EQ(
        TZQGoUtils::get_HtmlBocVYDgmShow(texts(), 3, QStringLiteral("id"), QStringLiteral("a b")),
        LineOpener + QStringLiteral("a&nbsp;b") +
            QStringLiteral(
                R"(<span style="color:blue;font-isze:1.1em;"><a  style=cursor:hand onclick=set_scdg("id")>)") +
            QStringLiteral("<b> 【 Diagram-3 】</b></a></span></div>"));
    EXPECT_EQ(TZQGoUtils::get_HtmlBocVYDgmOnlyText(QStringLiteral("<x>")),
              LineOpener + QStringLiteral("&lt;x&gt;</div>"));
}

TEST(UtilsHtml, SmallFragments) {
    EXPECT_EQ(
        TZQGoUtils::get_HtmlSystemTipsString(QStringLiteral("Tip"), QStringLiteral("Go")),
        LineOpener +
            QStringLiteral(R"(<span style="font-size:1.1em;color:red">Tip&nbsp; &gt;&nbsp; </span>)"
                           R"(<span style="font-size:1.1em;color:blue">Go</span></div>)"));
    EXPECT_EQ(
        TZQGoUtils::get_HtmlSplitLineStr(),
        LineOpener +
            QStringLiteral(R"(<span style="font-size:1.0em;color:red"> ※※※※※※※※  </span></div>)"));
    // The flag true means no border, so it gives border="0" and false gives border="1".
    EXPECT_EQ(TZQGoUtils::get_HtmlOnlyIMGString(QStringLiteral("other/faces/1100.gif"), true),
              QStringLiteral(
                  R"(<img src="other/faces/1100.gif" border="0" style="vertical-align:middle">)"));
    // An unescaped quote in the path would end the src attribute early.
    EXPECT_EQ(TZQGoUtils::get_HtmlOnlyIMGString(QStringLiteral("a\"b"), false),
              QStringLiteral(R"(<img src="a&quot;b" border="1" style="vertical-align:middle">)"));
}

} // namespace

#include "shell/CZQGOLangDic.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

TEST(UtilsHtml, DictionaryTextsComeFromTheLanguageFile) {
    QTemporaryDir folder;
    QFile lang(QDir(folder.path()).filePath(QStringLiteral("lang.ini")));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly));
    lang.write("[CAPTION]\nCAP_SCMDGM=Dgm\n[BOC]\nBOC_VYDGMNTCAP_GO=Move %1%\nBOC_VYIPTERROR=Bad\n"
               "[MSG]\nMSG_GAMEOVERCHN=zi\nMSG_CHNRESPREOVER=he\nMSG_CHNRESHALF=ban\n");
    // QFile buffers its writes, so the file must be closed before the dictionary reads it.
    lang.close();
    const TZQGOLangDic dic(folder.path() + u'/');
    // The whole part 3 is followed by MSG_CHNRESPREOVER, the rest of 0.75 is written as 3/4, and
    // MSG_GAMEOVERCHN ends the text.
    EXPECT_EQ(TZQGoUtils::get_ChineseResultCaption(dic, 3.75f), QStringLiteral("3he3/4zi"));
    // A half uses its own word instead of 1/2, and a whole part of 0 is left out together with the
    // word that would follow it.
    EXPECT_EQ(TZQGoUtils::get_ChineseResultCaption(dic, 0.5f), QStringLiteral("banzi"));
    // An empty note still gives the link with its label.
    EXPECT_TRUE(TZQGoUtils::get_HtmlBocVYDgmShow(dic, 2, QStringLiteral("i"), QString())
                    .contains(QStringLiteral(" 【 Dgm-2 】")));
    // Kind 1 selects the Go caption from the file and 4 replaces its %1%; the null list leaves the
    // caption and the tip.
    const QString page =
        TZQGoUtils::get_HtmlPageString_Boc(dic, 1, 4, static_cast<QList<Diagram>*>(nullptr), true);
    EXPECT_TRUE(
        page.contains(QStringLiteral("<b>Move &nbsp;<font color=\"#800000\">4</font>&nbsp;</b>")));
    EXPECT_TRUE(
        page.contains(QStringLiteral("<span style=\"font-size:1.1em;color:blue\">Bad</span>")));
}

} // namespace
