// HTML pages and fragments of TZQGoUtils for the chat, information, comment and
// variation panes and the emoticon picker.
#include "shell/CZQGoUtils.h"

#include <QtCore/QRegularExpression>

namespace {

// Has no closing semicolon; whatever follows it inside a style must begin with one.
const QString FontStyle = QStringLiteral("font-size:11px");
// dftFontSz() restores this size, so it must equal the size in FontStyle, or "default" would
// differ from the size the page opened with.
const QString DefaultFontSize = QStringLiteral("11px");
// Leaves its div open; each user has to append the closing tag.
const QString LineOpener = QStringLiteral(
    "<div width=\"100%\" align=\"left\" style=\"font-size:1.0em;line-height:170%\">");
const QString BlueLinkSpan = QStringLiteral("<span style=\"color:blue;font-isze:1.1em;\">");
// Starts a line that carries no user link: the ">" marker, then an open span that the caller
// closes.
const QString OwnerSpan =
    QStringLiteral("&gt;<span style=\"font-size:1.0em;color:#630000\">&nbsp;");

const QString PageHead = QStringLiteral(
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" /></head>");

// The caller supplies both ends of the style attribute because the pages write it differently: the
// standard page puts it in quotes, the variation page does not.
QString bodyOpener(const QString& styleOpen, const QString& lineHeight, const QString& styleClose) {
    return QStringLiteral("<body width=100% bgcolor=#f8f8f8 align=left ") +
           QStringLiteral("clientTop=0 clientLeft=0 ") + styleOpen + lineHeight +
           QStringLiteral("overflow:auto;") + FontStyle + styleClose;
}

// Clicking auto_scroll or one of the ftsize inputs runs a page function. The other four form two
// pairs of value and trigger: hd_pmt with hd_event, hd_scdgmpt with hd_scdgevent. The ids must
// match the names used in the scripts below.
const QString StandardInputs =
    QStringLiteral("<input type=\"hidden\" id=\"auto_scroll\" onclick=to_scroll()>"
                   "<input type=\"hidden\" id=\"inc_ftsize\" onclick=incFontSz()>"
                   "<input type=\"hidden\" id=\"dec_ftsize\" onclick=decFontSz()>"
                   "<input type=\"hidden\" id=\"dft_ftsize\" onclick=dftFontSz()>"
                   "<input type=\"hidden\" id=\"hd_pmt\">"
                   "<input type=\"hidden\" id=\"hd_event\">"
                   "<input type=\"hidden\" id=\"hd_scdgmpt\">"
                   "<input type=\"hidden\" id=\"hd_scdgevent\">");

// The value is stored before the click, so a handler of the click already reads the new one.
const QString ScriptSetPm = QStringLiteral(
    "function set_pm(pm){window.myform.hd_pmt.value=pm;window.myform.hd_event.click();}");
const QString ScriptSetScdg = QStringLiteral("function set_scdg(pm){"
                                             "window.myform.hd_scdgmpt.value=pm;"
                                             "window.myform.hd_scdgevent.click();}");
// The browser limits scrollTop to the end of the content, so the huge value means "to the bottom".
const QString ScriptToScroll =
    QStringLiteral("function to_scroll(){document.body.scrollTop=1000000;}");
// The limit is tested before the step, so the size can reach 21 and 9: at 20 one more step up is
// made, at 21 none; at 10 one more step down, at 9 none.
const QString ScriptFontSteps = QStringLiteral(
    "function incFontSz(){var fs = parseInt(document.body.style.fontSize);if (fs > 20){  return; }"
    "fs = fs + 1;document.body.style.fontSize = fs + \"px\";}"
    "function decFontSz(){var fs = parseInt(document.body.style.fontSize);if (fs < 10){  return; }"
    "fs = fs - 1;document.body.style.fontSize = fs + \"px\";}");

// Also closes the html element, so it has to be the last piece of a page, after the closing body
// tag.
QString standardScript() {
    return QStringLiteral("<script>") + ScriptSetPm + ScriptSetScdg + ScriptToScroll +
           ScriptFontSteps +
           QStringLiteral("function dftFontSz(){document.body.style.fontSize = \"") +
           DefaultFontSize + QStringLiteral("\";}") + QStringLiteral("</script></html>");
}

// Leaves the body open for the content. The form is closed here already, so window.myform holds
// only the hidden inputs, whatever is appended later.
QString standardPageTop() {
    return PageHead +
           bodyOpener(QStringLiteral("style=\"{margin:3;line-height:"), QStringLiteral("170%;"),
                      QStringLiteral(";border:0;padding:0}\">")) +
           QStringLiteral("<form name=\"myform\" id=\"myform\">") + StandardInputs +
           QStringLiteral("</form>");
}

// The id travels as a script argument to set_pm, while nickname and level are visible text; the
// two places need different escaping.
QString userLink(const QString& usid, const QString& usnick, const QString& uslevelstr) {
    return BlueLinkSpan + QStringLiteral("<a ") +
           QStringLiteral(" style=cursor:hand onclick=set_pm(\"") +
           TZQGoUtils::to_HtmlScriptArg(usid) + QStringLiteral("\")><u>") +
           TZQGoUtils::to_HtmlEscaped(usnick) + QStringLiteral("</u>&nbsp;&nbsp;(") +
           TZQGoUtils::to_HtmlEscaped(uslevelstr) + QStringLiteral(")") +
           QStringLiteral("</a></span>&nbsp;&gt;&nbsp;");
}

// Leaves the anchor open, so the caller chooses the label and closes it.
QString diagramLink(const QString& id) {
    return QStringLiteral("<a  style=cursor:hand onclick=set_scdg(\"") +
           TZQGoUtils::to_HtmlScriptArg(id) + QStringLiteral("\")>");
}

// The caption goes in as HTML without escaping; with number 3 the label reads 【 caption-3 】.
QString diagramLabel(const QString& capScmDgm, const QString& number) {
    return QStringLiteral(" 【 ") + capScmDgm + u'-' + number + QStringLiteral(" 】");
}

// Every value other than 2 and 3 gets the GO text. The result refers into texts and is valid only
// as long as that object.
const QString& moveCaptionText(const TZQGoHtmlTexts& texts, qint32 chesstype) {
    switch (chesstype) {
    case 2:
        return texts.BOC_VYDGMNTCAP_CC;
    case 3:
        return texts.BOC_VYDGMNTCAP_IC;
    default:
        return texts.BOC_VYDGMNTCAP_GO;
    }
}

// Opens an outer and an inner table and stops before the inner row, which the caller starts;
// VaryTableCloser then ends the cell, row and table of both. It must stay below FontStyle, because
// the constants of a file are initialised in order of definition.
const QString VaryTableOpener =
    QStringLiteral(
        "<table width=\"100%\"><tr><td><table border=\"0\" width=\"100%\" align=\"left\" "
        "cellspacing=\"0\" cellpadding=\"0\" style={") +
    FontStyle + QStringLiteral(";}>");
const QString VaryTableCloser = QStringLiteral("</td></tr></table></td></tr></table>");

// The folder must end with a separator, as none is added: "faces\" and 12 give "faces/12.gif".
// Escaping comes last, so the result can stand in a quoted attribute.
QString facePath(const QString& imgdir, qint64 faceNumber) {
    QString path = imgdir + QString::number(faceNumber) + QStringLiteral(".gif");
    path.replace(u'\\', u'/');
    return TZQGoUtils::to_HtmlEscaped(path);
}

} // namespace

// Works in one pass over the input, so the ampersands it writes are not escaped again: "a<b"
// becomes "a&lt;b". Calling it twice on the same text would show the references themselves.
QString TZQGoUtils::to_HtmlEscaped(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\'':
            out += QStringLiteral("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Escapes the stretches between references and copies the references unchanged. In "a&nbsp;<b" the
// piece "a" is escaped, "&nbsp;" is copied and the rest "<b" becomes "&lt;b". An ampersand that
// starts no complete reference, as in "a & b", becomes "&amp;".
QString TZQGoUtils::to_HtmlEscapedKeepRefs(const QString& text) {
    // Checks only the form, a name or a number closed by a semicolon, not whether the name exists
    // in HTML.
    static const QRegularExpression reference(
        QStringLiteral("&(?:[A-Za-z][A-Za-z0-9]{0,31}|#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6});"));
    QString out;
    qsizetype done = 0;
    auto match = reference.globalMatch(text);
    while (match.hasNext()) {
        const auto found = match.next();
        out += to_HtmlEscaped(text.mid(done, found.capturedStart() - done)) + found.captured();
        done = found.capturedEnd();
    }
    return out + to_HtmlEscaped(text.mid(done));
}

// Two layers, in the reverse of the order in which a browser removes them: first backslashes for
// the script string, then references for the attribute. The id a"b becomes a\"b and then
// a\&quot;b. With the order swapped, the quote would be decoded without its backslash and end the
// string early.
QString TZQGoUtils::to_HtmlScriptArg(const QString& id) {
    QString script;
    for (const QChar c : id) {
        if (c == u'\\' || c == u'"' || c == u'\'')
            script += u'\\';
        script += c;
    }
    // The call stands in an unquoted attribute: blanks and controls must not end it.
    QString out;
    for (const QChar c : to_HtmlEscaped(script)) {
        // Written as a number, a blank stays part of the value: "a b" gives "a&#32;b".
        if (c.unicode() <= u' ' || c.unicode() == 0x7F)
            out += QStringLiteral("&#%1;").arg(c.unicode());
        else
            out += c;
    }
    return out;
}

// Escaping must come first; otherwise the "&" of "&nbsp;" and the "<" of "<br>" would be escaped
// too. Blanks become "&nbsp;" so that runs of them keep their width. Only the separator from
// get_FileNewLineStr turns into a line break.
QString TZQGoUtils::get_HtmlTextFromMsgString(const QString& msgtext) {
    QString text = to_HtmlEscaped(msgtext);
    text.replace(u' ', QStringLiteral("&nbsp;"));
    text.replace(get_FileNewLineStr(), QStringLiteral("<br>"));
    return text;
}

// An empty page with the standard form and scripts, to which content can be added later.
QString TZQGoUtils::get_HtmlPageString() {
    return standardPageTop() + QStringLiteral("</body>") + standardScript();
}

// Builds the page from top to bottom: the move heading if stidx is above 0, one entry per diagram,
// then the error text if isregt is set. A null list merely leaves out the entries.
QString TZQGoUtils::get_HtmlPageString_Boc(const TZQGoHtmlTexts& texts, qint32 chesstype,
                                           qint32 stidx, const QList<TZQGoHtmlDiagram>* dgmlist,
                                           bool isregt) {
    QString page = standardPageTop();
    if (stidx > 0)
        page += get_HtmlBocVYDgmNoteCap(texts, stidx, chesstype);
    if (dgmlist) {
        qint32 number = 0;
        for (const TZQGoHtmlDiagram& dgm : *dgmlist) {
            // Counts records without a link as well, so a label shows the place in the list: if
            // the first record is text only, the second is labelled 2.
            ++number;
            const QString note = get_HtmlTextFromMsgString(dgm.sdgm_note);
            // Without sdgm_qpinfo there is no diagram to open, so only the note is shown.
            if (dgm.sdgm_qpinfo.isEmpty()) {
                page += LineOpener + note + QStringLiteral("</div>");
                continue;
            }
            // The inner div ends after the note, which puts the link on a line of its own; the
            // last closing tag belongs to the outer div.
            page += LineOpener + LineOpener + note + QStringLiteral("</div>") + BlueLinkSpan +
                    diagramLink(dgm.sdgm_id) + QStringLiteral("<b>") +
                    diagramLabel(texts.CAP_SCMDGM, QString::number(number)) +
                    QStringLiteral("</b></a></span></div>");
        }
    }
    if (isregt)
        page += get_HtmlSystemTipsString(QString(), texts.BOC_VYIPTERROR);
    return page + QStringLiteral("</body>") + standardScript();
}

QString TZQGoUtils::get_HtmlBocVYDgmNoteCap(const TZQGoHtmlTexts& texts, qint32 stidx,
                                            qint32 chesstype) {
    // A copy, since the replacement below must not change the text held in texts.
    QString caption = moveCaptionText(texts, chesstype);
    // Each "%1%" in the caption gives way to the coloured number. The caption itself is not
    // escaped, so markup in the dictionary text takes effect.
    caption.replace(QStringLiteral("%1%"),
                    QStringLiteral("&nbsp;<font color=\"#800000\">") + QString::number(stidx) +
                        QStringLiteral("</font>&nbsp;"),
                    Qt::CaseInsensitive);
    return LineOpener + QStringLiteral("<span style=\"color:#0000ff\"><b>") + caption +
           QStringLiteral("</b></span></div>");
}

// Unlike the entries of get_HtmlPageString_Boc, the note and its link share one line, and the
// number comes from the caller instead of a count.
QString TZQGoUtils::get_HtmlBocVYDgmShow(const TZQGoHtmlTexts& texts, qint32 dgmidx,
                                         const QString& scmid, const QString& scmnote) {
    return LineOpener + get_HtmlTextFromMsgString(scmnote) + BlueLinkSpan + diagramLink(scmid) +
           QStringLiteral("<b>") + diagramLabel(texts.CAP_SCMDGM, QString::number(dgmidx)) +
           QStringLiteral("</b></a></span></div>");
}

// Gives the same markup as get_HtmlPageString_Boc gives a record without sdgm_qpinfo.
QString TZQGoUtils::get_HtmlBocVYDgmOnlyText(const QString& stxt) {
    return LineOpener + get_HtmlTextFromMsgString(stxt) + QStringLiteral("</div>");
}

// Has only the scroll input and the hd_pmt pair, so it must be closed with
// get_HtmlPageBocRMBottomString, whose script uses just these.
QString TZQGoUtils::get_HtmlPageBocRMHeadString() {
    return PageHead +
           bodyOpener(QStringLiteral("style={margin:3;line-height:"), QStringLiteral("150%;"),
                      QStringLiteral(";border:0;padding:0}>")) +
           QStringLiteral("<form name='myform'>") +
           QStringLiteral("<input type=\"hidden\" id='auto_scroll' onclick=to_scroll()>") +
           QStringLiteral("<input type=\"hidden\" id='hd_pmt'>") +
           QStringLiteral("<input type='hidden'  id='hd_event'></form>");
}

// Leaves out set_scdg and the font size functions, because the matching head has no inputs for
// them.
QString TZQGoUtils::get_HtmlPageBocRMBottomString() {
    return QStringLiteral("</body><script>") + ScriptSetPm + ScriptToScroll +
           QStringLiteral("</script></html>");
}

// A record yields up to two tables, its text and a link that passes vary_id to set_pm; one with
// both fields empty yields nothing. The hint text is inserted as HTML. A null list gives a page
// without entries.
QString TZQGoUtils::get_HtmlTextFromGMVaryInfo(const QString& varyhintstr,
                                               const QList<TZQGoHtmlVariation>* varypmts) {
    QString page = get_HtmlPageBocRMHeadString();
    if (varypmts) {
        qint32 number = 0;
        for (const TZQGoHtmlVariation& vary : *varypmts) {
            // Empty records are counted too, so the number after the hint remains the position in
            // the list.
            ++number;
            if (!vary.vary_text.isEmpty())
                page += VaryTableOpener + QStringLiteral("<tr><td><font size=\"2\">") +
                        get_HtmlTextFromMsgString(vary.vary_text) + QStringLiteral(" </font>") +
                        VaryTableCloser;
            if (!vary.vary_id.isEmpty())
                page += VaryTableOpener +
                        QStringLiteral("<tr><td><font size=\"2\"><font color=blue><a ") +
                        QStringLiteral(" style=cursor:hand onclick=set_pm(\"") +
                        to_HtmlScriptArg(vary.vary_id) + QStringLiteral("\")>") + varyhintstr +
                        u'-' + QString::number(number) + QStringLiteral("</a>") + VaryTableCloser;
        }
    }
    return page + get_HtmlPageBocRMBottomString();
}

// Leaves the body open; get_HtmlPageFacesBottomString has to follow, as it holds the functions
// that the inputs and picture cells call.
QString TZQGoUtils::get_HtmlPageFacesHeadString() {
    return QStringLiteral(
               "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html;\"/></head>") +
           QStringLiteral("<body bgcolor=#aa88cc align=left ") +
           QStringLiteral("clientTop=0 clientLeft=0 style={margin:0;") +
           QStringLiteral("overflow:auto;") + FontStyle + QStringLiteral(";border:0;padding:0}>") +
           QStringLiteral("<form name=\"myform\">") +
           QStringLiteral("<input type=\"hidden\" id='auto_scroll' onclick=to_scroll()>") +
           QStringLiteral("<input type=\"hidden\" id=\"hd_pmt\">") +
           QStringLiteral("<input type='hidden'  id=\"hd_event\">") + QStringLiteral("</form>");
}

// Besides the scripts it adds the hidden preview box s_show, which to_enter fills with the picture
// under the pointer and to_leave hides again. A second argument of 2 makes to_enter count the left
// offset from the right edge of the body; otherwise it is 0.
QString TZQGoUtils::get_HtmlPageFacesBottomString() {
    return QStringLiteral(
        "<div id=\"s_show\" style={display:none;background:#eeeeee;position:absolute;"
        "width:50;height:50}  width=\"50\" height=\"50\">"
        "<img id=\"s_img\" border=\"1\" width=\"50\" height=\"50\"></div>"
        "</body><script>"
        "function set_pm(pm){var h_pmt = document.getElementById(\"hd_pmt\");h_pmt.value=pm;"
        "var h_evt = document.getElementById(\"hd_event\");h_evt.click();}"
        "function to_enter(par1,par2){var img_ctrl = document.getElementById(\"s_img\");"
        "img_ctrl.src = par1;var  divs = document.getElementById(\"s_show\");"
        "topp = 0;leftt = 0;if (par2==2)leftt = document.body.clientWidth - divs.width-6;"
        "divs.style.top = topp;divs.style.left = leftt;divs.style.display = \"block\";}"
        "function to_leave(){var divs = document.getElementById(\"s_show\");"
        "divs.style.display = \"none\";}"
        "</script></html>");
}

// Fills the grid row by row with pictures numbered from namebg. With namebg 100, facecount 5, two
// rows and three columns, the cells show 100 to 104 and the sixth stays blank. The grid size
// decides: faces beyond its last cell are not shown.
QString TZQGoUtils::get_HtmlPageFacesString(const QString& imgdir, qint32 facecount, qint32 namebg,
                                            qint32 tbrownm, qint32 tbcolnm) {
    QString page = get_HtmlPageFacesHeadString() +
                   QStringLiteral("<div style={display:block;left:2;top:2;position:absolute}>"
                                  "<table align=\"left\" width=196 border=\"0\" cellspacing=\"1\" "
                                  "cellpading=\"0\" bgcolor=\"#aaaaaa\">");
    // Kept in 64 bits, as is the sum with namebg, so large arguments cannot overflow.
    qint64 cell = 0;
    for (qint32 row = 0; row < tbrownm; ++row) {
        page += QStringLiteral("<tr align=\"middle\" height=\"32\" bgcolor=\"#EEEEEE\">");
        for (qint32 column = 0; column < tbcolnm; ++column, ++cell) {
            // Blank cells keep the row at its full number of columns.
            if (cell >= facecount) {
                page += QStringLiteral("<td width=\"32\">&nbsp;</td>");
                continue;
            }
            const qint64 face = qint64(namebg) + cell;
            const QString path = facePath(imgdir, face);
            // The first three columns ask to_enter for the right-hand side, the remaining ones for
            // the left.
            const QString side = column < 3 ? QStringLiteral("2") : QStringLiteral("1");
            page += QStringLiteral("<td width=\"32\"><img src=\"") + path +
                    QStringLiteral("\" width=\"30\" height=\"30\"  ") +
                    QStringLiteral("onmouseover='border=1;to_enter(\"") + path +
                    QStringLiteral("\",\"") + side + QStringLiteral("\")' onMouseout=\"border=0;") +
                    QStringLiteral("to_leave()\" onclick=set_pm(\"") + QString::number(face) +
                    QStringLiteral("\")></td>");
        }
        page += QStringLiteral("</tr>");
    }
    return page + QStringLiteral("</table></div>") + get_HtmlPageFacesBottomString();
}

// need_trs governs only ustext; id, nickname and level are escaped in either case.
QString TZQGoUtils::get_HtmlUsTextMsgString(const QString& usid, const QString& usnick,
                                            const QString& uslevelstr, const QString& ustext,
                                            bool need_trs) {
    return LineOpener + userLink(usid, usnick, uslevelstr) +
           (need_trs ? get_HtmlTextFromMsgString(ustext) : ustext) + QStringLiteral("</div>");
}

// The counterpart without a sender link: OwnerSpan takes the place of nickname and level.
QString TZQGoUtils::get_HtmlTextMsgString(const QString& msgtext, bool need_trs) {
    return LineOpener + OwnerSpan + (need_trs ? get_HtmlTextFromMsgString(msgtext) : msgtext) +
           QStringLiteral("</span></div>");
}

// With issclRmOwner set, the line has no sender link and usid, usnick and uslevelstr go unused.
// The diagram id appears twice, as the argument of set_scdg and as visible text, each with its own
// escaping.
QString TZQGoUtils::get_HtmlUsScmDgmMsgString(const TZQGoHtmlTexts& texts, const QString& scmid,
                                              const QString& usid, const QString& usnick,
                                              const QString& uslevelstr, const QString& scmnote,
                                              bool issclRmOwner) {
    const QString note = get_HtmlTextFromMsgString(scmnote);
    QString line = LineOpener;
    if (issclRmOwner)
        line += OwnerSpan + note + QStringLiteral("</span>");
    else
        line += userLink(usid, usnick, uslevelstr) + note;
    return line + BlueLinkSpan + diagramLink(scmid) + QStringLiteral(" ( ") + texts.CAP_SCMDGM +
           u'-' + to_HtmlEscaped(scmid) + QStringLiteral(" )") +
           QStringLiteral("</a></span></div>");
}

// msgcolor is placed in the style attribute as it stands, so it must be a CSS colour such as "red"
// or "#800000".
QString TZQGoUtils::get_HtmlSystemInfoString(const QString& msg, const QString& msgcolor) {
    return QStringLiteral("<div width=\"100%\" align=\"left\" style=\"line-height:240%\">"
                          "<span style=\"font-size:1.1em;color:") +
           msgcolor + QStringLiteral("\">") + to_HtmlEscapedKeepRefs(msg) +
           QStringLiteral("</span></div>");
}

// Returns a span without a div, so several clips can follow one another on one line; the caller
// provides the surrounding block.
QString TZQGoUtils::get_HtmlSystemInfoClipStr(const QString& msg, const QString& msgcolor,
                                              bool isbold) {
    const QString text = to_HtmlEscapedKeepRefs(msg);
    return QStringLiteral("<span style=\"font-size:1.1em;line-height:240%;color:") + msgcolor +
           QStringLiteral("\">") +
           (isbold ? QStringLiteral("<b>") + text + QStringLiteral("</b></span>")
                   : text + QStringLiteral("</span>"));
}

// An empty head still leaves the red ">" marker, which is how get_HtmlPageString_Boc uses it for
// its error text.
QString TZQGoUtils::get_HtmlSystemTipsString(const QString& tipshead, const QString& tipscont) {
    return QStringLiteral(
               "<div width=\"100%\" align=\"left\" style=\"font-size:1.0em;line-height:170%\">"
               "<span style=\"font-size:1.1em;color:red\">") +
           tipshead + QStringLiteral("&nbsp; &gt;&nbsp; </span>") +
           QStringLiteral("<span style=\"font-size:1.1em;color:blue\">") + tipscont +
           QStringLiteral("</span></div>");
}

QString TZQGoUtils::get_HtmlSplitLineStr() {
    return QStringLiteral(
               "<div width=\"100%\" align=\"left\" style=\"font-size:1.0em;line-height:170%\">"
               "<span style=\"font-size:1.0em;color:red\">") +
           QStringLiteral(" ※※※※※※※※  </span></div>");
}

// The address is escaped for the quoted attribute: an "&" between query parameters becomes
// "&amp;", which the browser turns back.
QString TZQGoUtils::get_HtmlOnlyIMGString(const QString& imgurl, bool noborder) {
    return QStringLiteral("<img src=\"") + to_HtmlEscaped(imgurl) +
           (noborder ? QStringLiteral("\" border=\"0\" style=\"vertical-align:middle\">")
                     : QStringLiteral("\" border=\"1\" style=\"vertical-align:middle\">"));
}
