/*
 * Shows a script-driven HTML page, plus fragments appended to it, in a QTextBrowser, which runs no
 * scripts. rewrite() reduces the markup to what is drawn, turns known click scripts into numbered
 * links and keeps hidden inputs as elements. A clicked link goes through runClickCall(), which
 * stores the argument in one element and clicks another, whose handler or page action does the
 * work. A font change rebuilds the document from pageBody_ and lines_, so both hold rewritten
 * HTML. callBase_ and removedChars_ keep link numbers and stored positions valid after trimLines()
 * drops old lines.
 */
#include "platform/htmlpane/HtmlPane.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QPixmap>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>

namespace platform {

namespace {

// Marks the links that rewrite() makes; the path is the number of a click call, as in "zqpane:43".
const QString LinkScheme = QStringLiteral("zqpane");

struct Attribute {
    QString name;
    QString value;
};

// One tag as readTag() fills it. Names are stored in lower case, so lookups must use lower case
// too.
struct Tag {
    QString name;
    bool closing = false;
    QList<Attribute> attributes;

    // When an attribute is repeated, the first one wins.
    const Attribute* find(const QString& attribute) const {
        for (const Attribute& a : attributes) {
            if (a.name == attribute)
                return &a;
        }
        return nullptr;
    }
    // A missing attribute and one without a value both give an empty text.
    QString value(const QString& attribute) const {
        const Attribute* a = find(attribute);
        return a ? a->value : QString();
    }
};

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Works in a single pass, so decoded text is not decoded again: "&amp;lt;" becomes "&lt;" and not
// "<". A reference that is unknown or out of range stays as written, because the replacement
// starts out as the whole match.
QString decodeReferences(const QString& text) {
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QString(QChar(0xA0))},
    };
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z]{1,8});"));
    QString out;
    qsizetype done = 0;
    auto matches = reference.globalMatch(text);
    while (matches.hasNext()) {
        const auto m = matches.next();
        out += text.mid(done, m.capturedStart() - done);
        const QString body = m.captured(1);
        QString replacement = m.captured();
        if (body.startsWith(u'#')) {
            bool ok = false;
            // "&#x41;" is read as hexadecimal and "&#65;" as decimal; both give 65, the letter A.
            const uint code = body.at(1).toLower() == u'x' ? body.mid(2).toUInt(&ok, 16)
                                                           : body.mid(1).toUInt(&ok, 10);
            // Zero, surrogates and values above the last Unicode code point are not characters.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        } else if (named.contains(body)) {
            replacement = named.value(body);
        }
        out += replacement;
        done = m.capturedEnd();
    }
    return out + text.mid(done);
}

// The ampersand has to be replaced first; done later, it would turn the "&lt;" of another
// replacement into "&amp;lt;".
QString escapeAttribute(const QString& text) {
    QString out = text;
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    out.replace(u'"', QStringLiteral("&quot;"));
    return out;
}

// Reads the tag that starts at `pos` (on the "<"); returns the position after it,
// or -1 when the "<" opens no tag.
qsizetype readTag(const QString& html, qsizetype pos, Tag& tag) {
    qsizetype i = pos + 1;
    if (i < html.size() && html.at(i) == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < html.size() && (html.at(i).isLetterOrNumber() || html.at(i) == u'-'))
        ++i;
    // A tag name starts with a letter, so the "<" in "3 < 5" is reported as no tag.
    if (i == nameStart || !html.at(nameStart).isLetter())
        return -1;
    tag.name = html.mid(nameStart, i - nameStart).toLower();
    while (i < html.size()) {
        // Skipping slashes makes "<br/>" read like "<br>".
        while (i < html.size() && (isSpace(html.at(i)) || html.at(i) == u'/'))
            ++i;
        if (i >= html.size())
            break;
        if (html.at(i) == u'>')
            return i + 1;
        // A stray "=" at this point gives an empty name, but the value step below still moves past
        // it, so the loop cannot stall.
        const qsizetype attrStart = i;
        while (i < html.size() && !isSpace(html.at(i)) && html.at(i) != u'=' && html.at(i) != u'>')
            ++i;
        Attribute attribute{html.mid(attrStart, i - attrStart).toLower(), QString()};
        while (i < html.size() && isSpace(html.at(i)))
            ++i;
        if (i < html.size() && html.at(i) == u'=') {
            ++i;
            while (i < html.size() && isSpace(html.at(i)))
                ++i;
            if (i < html.size() && (html.at(i) == u'"' || html.at(i) == u'\'')) {
                const QChar quote = html.at(i);
                // Without a closing quote the value takes the rest of the text.
                const qsizetype end = html.indexOf(quote, i + 1);
                const qsizetype stop = end < 0 ? html.size() : end;
                attribute.value = html.mid(i + 1, stop - i - 1);
                i = end < 0 ? html.size() : end + 1;
            } else {
                // An unquoted value ends only at a space or ">", so the slashes of a path stay in
                // it.
                const qsizetype valueStart = i;
                while (i < html.size() && !isSpace(html.at(i)) && html.at(i) != u'>')
                    ++i;
                attribute.value = html.mid(valueStart, i - valueStart);
            }
            // Values are kept decoded; rewrite() escapes them again when it writes the attribute.
            attribute.value = decodeReferences(attribute.value);
        }
        tag.attributes.append(attribute);
    }
    // The text ended inside the tag, so the caller has nothing left to read.
    return html.size();
}

// Drops the backslash of an escape and keeps the character after it, so \" becomes ". Stepping
// over both together leaves one backslash of a doubled pair; a single one at the very end stays.
QString unescapeScriptString(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

// set_pm("...") or set_scdg("...") as the page writes its click calls.
bool parseClickCall(const QString& script, QString& function, QString& argument) {
    // Anchored at both ends: a script that does more than this one call does not match, and both
    // outputs stay untouched.
    static const QRegularExpression call(
        QStringLiteral("^\\s*(set_pm|set_scdg)\\(\\s*(\"((?:[^\"\\\\]|\\\\.)*)\"|'((?:[^'\\\\]|"
                       "\\\\.)*)')\\s*\\)\\s*;?\\s*$"));
    const auto m = call.match(script);
    if (!m.hasMatch())
        return false;
    function = m.captured(1);
    // Group 3 is a double-quoted argument and group 4 a single-quoted one; the group that took no
    // part is null.
    argument = unescapeScriptString(m.captured(3).isNull() ? m.captured(4) : m.captured(3));
    return true;
}

// Finds a to_enter("picture", "side") call anywhere in the script. A side of "2" means the right
// edge, any other text the left one. Without a match the outputs keep their values.
bool parseHover(const QString& script, QString& picture, bool& atRight) {
    static const QRegularExpression enter(
        QStringLiteral("to_enter\\(\\s*\"([^\"]*)\"\\s*,\\s*\"([^\"]*)\"\\s*\\)"));
    const auto m = enter.match(script);
    if (!m.hasMatch())
        return false;
    picture = m.captured(1);
    atRight = m.captured(2) == QStringLiteral("2");
    return true;
}

// Only the tags of these elements go; text between them is still shown. The html and body tags are
// dropped because pageHtml() supplies its own pair.
bool isDroppedElement(const QString& name) {
    static const QStringList dropped = {
        QStringLiteral("html"),   QStringLiteral("body"),   QStringLiteral("meta"),
        QStringLiteral("link"),   QStringLiteral("form"),   QStringLiteral("input"),
        QStringLiteral("button"), QStringLiteral("iframe"), QStringLiteral("object"),
        QStringLiteral("embed"),  QStringLiteral("base"),
    };
    return dropped.contains(name);
}

// The start of a text cut at most at `text`'s end, never inside a character
// reference or a surrogate pair.
QString cutText(QStringView text) {
    qsizetype end = text.size();
    const qsizetype amp = text.lastIndexOf(u'&');
    // In "a &am" nothing closes the last "&", so the result is "a ".
    if (amp >= 0 && text.indexOf(u';', amp) < 0)
        end = amp;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end).toString();
}

// Decides whether a line gets a block of its own or continues the last one. The word boundary lets
// "<p class" match but not "<pre".
bool isBlockStart(const QString& html) {
    static const QRegularExpression block(
        QStringLiteral("^\\s*<(div|p|table|br|hr|h[1-6]|ul|ol|center)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return block.match(html).hasMatch();
}

} // namespace

HtmlPane::HtmlPane(QWidget* parent) : QTextBrowser(parent) {
    // With both off, the browser does not follow links itself, and a click arrives only as
    // anchorClicked.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        if (link.scheme() == LinkScheme)
            runClickCall(link.path().toInt());
    });
    connect(this, qOverload<const QUrl&>(&QTextBrowser::highlighted), this,
            [this](const QUrl& link) { showHover(link); });
    // A shown page is never edited back; its history would only grow.
    document()->setUndoRedoEnabled(false);
    // Also does the first render, of a still empty page.
    setFontPixels(DefaultFontPixels);
}

HtmlPane::~HtmlPane() {
    releaseHandlers();
}

// Gives back the references taken by setElementClickHandler(). It must run before elements_ is
// cleared, or they would be lost.
void HtmlPane::releaseHandlers() {
    for (Element& element : elements_) {
        if (element.handler)
            element.handler->release();
        element.handler = nullptr;
    }
}

// Resets all that belongs to the old page before rewrite() runs, since rewrite() fills elements_
// and calls_ and may set background_ and fontPixels_ from the body tag. Value checks are not
// touched, so they also apply to the new page.
void HtmlPane::loadPage(const QString& html) {
    releaseHandlers();
    elements_.clear();
    calls_.clear();
    callBase_ = 0;
    lines_.clear();
    background_.clear();
    fontPixels_ = DefaultFontPixels;
    pageBody_ = rewrite(html, true);
    hasPage_ = true;
    // Applies the size rewrite() may have found and renders the page.
    setFontPixels(fontPixels_);
}

void HtmlPane::appendFragment(const QString& html) {
    Line line;
    // Taken before rewrite() adds this line's calls, so it is the number of the first of them;
    // trimLines() relies on it to drop the right calls.
    line.firstCall = callBase_ + calls_.size();
    line.html = rewrite(html, false);
    lines_.append(line);
    insertLine(lines_.last());
    trimLines();
}

// Adds rewritten html at the end of the document and records where it begins. The start counts the
// characters trimmed earlier as well, so a later trim need not update every line: the current
// position is start minus removedChars_.
void HtmlPane::insertLine(Line& line) {
    if (document()->isEmpty()) {
        line.start = removedChars_;
        setHtml(pageHtml(line.html));
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    line.start = cursor.position() + removedChars_;
    if (!isBlockStart(line.html)) {
        cursor.insertHtml(line.html);
        return;
    }
    // A line of its own, with the block format the fragment asks for.
    QTextDocument fragment;
    // Sizes in em are resolved in this temporary document, so it needs the pane's font.
    fragment.setDefaultFont(document()->defaultFont());
    fragment.setHtml(line.html);
    // The new block is given the fragment's first formats up front, as insertFragment() merges
    // that first block into it.
    cursor.insertBlock(fragment.begin().blockFormat(), fragment.begin().charFormat());
    cursor.insertFragment(QTextDocumentFragment(&fragment));
}

void HtmlPane::trimLines() {
    if (lines_.size() <= MaxFragments)
        return;
    // Removes more than the excess, so that not every append has to trim. With a limit of 100 and
    // a batch of 20, say, the 101st line removes 21 and leaves 80.
    const qsizetype leaving = lines_.size() - (MaxFragments - TrimBatch);
    const Line& first = lines_.at(0);
    const Line& kept = lines_.at(leaving);
    const qsizetype from = documentPosition(first);
    qsizetype to = documentPosition(kept);
    // At the top of the document the kept line takes over the first block
    // rather than leave an empty one above it.
    const bool takeFirstBlock = from == 0 && isBlockStart(kept.html);
    QTextCursor cursor(document());
    QTextBlockFormat blockFormat;
    QTextCharFormat charFormat;
    if (takeFirstBlock) {
        // A block line starts at the separator before its block; one further is the block itself,
        // whose formats must be read before the removal merges it into the first block.
        ++to;
        cursor.setPosition(to);
        blockFormat = cursor.blockFormat();
        charFormat = cursor.blockCharFormat();
    }
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (takeFirstBlock) {
        cursor.setBlockFormat(blockFormat);
        cursor.setBlockCharFormat(charFormat);
        // The layout would keep the removed line's shape for the merged block.
        document()->markContentsDirty(0, cursor.block().length());
    }
    removedChars_ += to - from;
    // The kept line starts where the first one did, with or without its separator.
    lines_[leaving].start = from + removedChars_;
    // Calls leave together with their lines, and callBase_ rises by the same number, so links
    // still in the document keep their numbers.
    const qsizetype droppedCalls = lines_.at(leaving).firstCall - callBase_;
    calls_.remove(0, droppedCalls);
    callBase_ += droppedCalls;
    lines_.remove(0, leaving);
}

// Turns a link number into a place in calls_: with callBase_ at 40, number 43 is entry 3. Numbers
// of trimmed calls fall below zero and give nullptr, as do those past the end. The pointer is
// valid only until calls_ changes.
const HtmlPane::ClickCall* HtmlPane::callAt(int index) const {
    const qsizetype held = index - callBase_;
    return held >= 0 && held < calls_.size() ? &calls_.at(held) : nullptr;
}

// An unknown id gives an empty text, just like an element with an empty value.
QString HtmlPane::elementValue(const QString& id) const {
    return elements_.value(id).value;
}

bool HtmlPane::setElementValue(const QString& id, const QString& value) {
    auto element = elements_.find(id);
    if (element == elements_.end())
        return false;
    element->value = value;
    return true;
}

bool HtmlPane::setElementClickHandler(const QString& id, HtmlDispatch* handler) {
    auto element = elements_.find(id);
    if (element == elements_.end())
        return false;
    // The new reference is taken before the old one is released; otherwise setting the same
    // handler again could destroy it in between. A null handler just clears the old one.
    if (handler)
        handler->addRef();
    if (element->handler)
        element->handler->release();
    element->handler = handler;
    return true;
}

// A handler takes the place of the element's own page action; the action runs only when no handler
// is set. Returns false only for an unknown id.
bool HtmlPane::clickElement(const QString& id) {
    const auto element = elements_.constFind(id);
    if (element == elements_.constEnd())
        return false;
    if (HtmlDispatch* handler = element->handler) {
        // The handler may replace itself or the page; hold it for the call.
        handler->addRef();
        handler->invoke(0);
        handler->release();
    } else {
        runPageAction(element->action);
    }
    return true;
}

void HtmlPane::setValueCheck(const QString& carrierId, std::function<bool(const QString&)> known) {
    valueChecks_.insert(carrierId, std::move(known));
}

// Does what the page's set_pm and set_scdg do: puts the argument into a hidden carrier element,
// then clicks the matching event element. Nothing happens when the call has been trimmed, the
// value check refuses the argument or the page has no such carrier.
void HtmlPane::runClickCall(int index) {
    const ClickCall* held = callAt(index);
    if (!held)
        return;
    // A copy, because a check or handler that changes the page would also change calls_.
    const ClickCall call = *held;
    const bool diagram = call.function == QStringLiteral("set_scdg");
    const QString carrier = diagram ? QStringLiteral("hd_scdgmpt") : QStringLiteral("hd_pmt");
    const QString event = diagram ? QStringLiteral("hd_scdgevent") : QStringLiteral("hd_event");
    const auto check = valueChecks_.constFind(carrier);
    // An empty check function counts as no check.
    if (check != valueChecks_.constEnd() && *check && !(*check)(call.argument))
        return;
    if (setElementValue(carrier, call.argument))
        clickElement(event);
}

// Runs the few page functions the pane knows, called without arguments, such as "incFontSz();".
// Any other script leaves the name empty or unmatched and does nothing.
void HtmlPane::runPageAction(const QString& action) {
    static const QRegularExpression callOf(
        QStringLiteral("^\\s*([A-Za-z_]\\w*)\\(\\s*\\)\\s*;?\\s*$"));
    const QString function = callOf.match(action).captured(1);
    if (function == QStringLiteral("to_scroll")) {
        scrollToEnd();
    } else if (function == QStringLiteral("incFontSz")) {
        if (fontPixels_ < LargestFontPixels)
            setFontPixels(fontPixels_ + 1);
    } else if (function == QStringLiteral("decFontSz")) {
        if (fontPixels_ > SmallestFontPixels)
            setFontPixels(fontPixels_ - 1);
    } else if (function == QStringLiteral("dftFontSz")) {
        setFontPixels(DefaultFontPixels);
    }
}

void HtmlPane::scrollToEnd() {
    // Appends lay out only what they add; a layout still under way moves the
    // end once more, so one late scroll follows however many lines came.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    if (scrollPending_)
        return;
    scrollPending_ = true;
    // With the pane as context, the timer call is dropped if the pane is destroyed first.
    QTimer::singleShot(0, this, [this] {
        scrollPending_ = false;
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    });
}

void HtmlPane::setFontPixels(int pixels) {
    fontPixels_ = pixels;
    QFont font = document()->defaultFont();
    font.setPixelSize(pixels);
    document()->setDefaultFont(font);
    // Sizes in em are taken from the default font when the text is read.
    render();
}

// The background is escaped because rewrite() stored it decoded.
QString HtmlPane::pageHtml(const QString& body) const {
    const QString bodyTag =
        background_.isEmpty()
            ? QStringLiteral("<body>")
            : QStringLiteral("<body bgcolor=\"%1\">").arg(escapeAttribute(background_));
    return QStringLiteral("<html>") + bodyTag + body + QStringLiteral("</body></html>");
}

void HtmlPane::render() {
    // Has to be read before setHtml() replaces the content and with it the scroll range. A page
    // too short to scroll counts as being at its end.
    const bool atEnd = verticalScrollBar()->value() >= verticalScrollBar()->maximum();
    setHtml(pageHtml(pageBody_));
    // The document is built anew, so nothing is missing from it and each line gets a new start.
    removedChars_ = 0;
    for (Line& line : lines_)
        insertLine(line);
    if (atEnd)
        scrollToEnd();
}

// Also called with an empty link when the pointer leaves one, which hides the picture.
void HtmlPane::showHover(const QUrl& link) {
    const ClickCall* held = link.scheme() == LinkScheme ? callAt(link.path().toInt()) : nullptr;
    if (!held || held->hoverPicture.isEmpty()) {
        if (hover_)
            hover_->hide();
        return;
    }
    const ClickCall& call = *held;
    if (!hover_) {
        hover_ = new QLabel(viewport());
        hover_->setFixedSize(50, 50);
        hover_->setFrameShape(QFrame::Box);
        hover_->setScaledContents(true);
        hover_->setStyleSheet(QStringLiteral("background:#eeeeee"));
    }
    hover_->setPixmap(QPixmap(call.hoverPicture));
    // At the right the box keeps 6 pixels from the edge: in a viewport 300 wide, x is 300 - 50 - 6
    // = 244.
    hover_->move(call.hoverAtRight ? viewport()->width() - hover_->width() - 6 : 0, 0);
    hover_->show();
    hover_->raise();
}

// Copies text and tags in one pass and writes out only what the pane should draw. It also has side
// effects: hidden inputs go to elements_, click calls to calls_, and a whole page's body tag sets
// the font size and background.
QString HtmlPane::rewrite(const QString& html, bool wholePage) {
    QString out;
    qsizetype i = 0;
    int headDepth = 0;
    // A fragment shows at most so many characters (a picture counts as one);
    // past the cut only closing tags are kept.
    qsizetype budget = wholePage ? -1 : MaxFragmentChars;
    bool cut = false;
    bool marked = false;
    const auto mark = [&] {
        if (!marked)
            out += CutMark;
        marked = true;
    };
    // Takes characters from the budget and returns false once it is used up. With 5 left, a run of
    // 11 sets cut, and the caller writes only the first 5. A whole page has a budget of -1 and is
    // never cut.
    const auto spend = [&](qsizetype chars) {
        if (budget < 0 || cut)
            return !cut;
        if (chars <= budget) {
            budget -= chars;
            return true;
        }
        cut = true;
        return false;
    };
    while (i < html.size()) {
        const qsizetype open = html.indexOf(u'<', i);
        const qsizetype textEnd = open < 0 ? html.size() : open;
        if (headDepth == 0 && !cut) {
            const qsizetype left = budget;
            if (spend(textEnd - i)) {
                out += QStringView(html).mid(i, textEnd - i);
            } else {
                out += cutText(QStringView(html).mid(i, left));
                mark();
            }
        }
        if (open < 0)
            break;
        if (html.mid(open, 4) == QStringLiteral("<!--")) {
            const qsizetype close = html.indexOf(QStringLiteral("-->"), open + 4);
            i = close < 0 ? html.size() : close + 3;
            continue;
        }
        if (html.mid(open, 2) == QStringLiteral("<!") ||
            html.mid(open, 2) == QStringLiteral("<?")) {
            const qsizetype close = html.indexOf(u'>', open);
            i = close < 0 ? html.size() : close + 1;
            continue;
        }
        Tag tag;
        const qsizetype after = readTag(html, open, tag);
        if (after < 0) {
            // Written escaped, so the document does not try to read it as a tag.
            if (headDepth == 0)
                out += QStringLiteral("&lt;");
            i = open + 1;
            continue;
        }
        i = after;
        if (tag.name == QStringLiteral("script") || tag.name == QStringLiteral("style") ||
            tag.name == QStringLiteral("title") || tag.name == QStringLiteral("textarea")) {
            // What stands inside is raw text in which "<" opens no tag, so it is skipped up to the
            // closing tag, or to the end when there is none.
            if (!tag.closing) {
                static const QRegularExpression closeRaw(
                    QStringLiteral("</(script|style|title|textarea)\\b"),
                    QRegularExpression::CaseInsensitiveOption);
                const auto m = closeRaw.match(html, i);
                const qsizetype close = m.hasMatch() ? html.indexOf(u'>', m.capturedEnd()) : -1;
                i = close < 0 ? html.size() : close + 1;
            }
            continue;
        }
        if (tag.name == QStringLiteral("head")) {
            headDepth = tag.closing ? 0 : 1;
            continue;
        }
        if (headDepth > 0)
            continue;
        if (tag.name == QStringLiteral("input") && !tag.closing) {
            const QString id = tag.value(QStringLiteral("id"));
            // The first input with an id wins; a later one, even from a fragment, leaves its value
            // and handler alone. This comes before the cut test, so hidden inputs past the cut are
            // still recorded.
            if (!id.isEmpty() &&
                tag.value(QStringLiteral("type")).toLower() == QStringLiteral("hidden") &&
                !elements_.contains(id))
                elements_.insert(
                    id, {tag.value(QStringLiteral("value")), tag.value(QStringLiteral("onclick"))});
            continue;
        }
        if (tag.name == QStringLiteral("body") && !tag.closing && wholePage) {
            static const QRegularExpression fontSize(
                QStringLiteral("font-size\\s*:\\s*(\\d{1,3})px"));
            const auto m = fontSize.match(tag.value(QStringLiteral("style")));
            // The size is brought into the range the font actions also keep to; without one, the
            // default set by loadPage() stays.
            if (m.hasMatch())
                fontPixels_ =
                    std::clamp(m.captured(1).toInt(), SmallestFontPixels, LargestFontPixels);
            background_ = tag.value(QStringLiteral("bgcolor"));
            continue;
        }
        if (isDroppedElement(tag.name))
            continue;
        if (!tag.closing && (cut || (tag.name == QStringLiteral("img") && !spend(1)))) {
            mark();
            continue;
        }
        if (tag.closing) {
            out += QStringLiteral("</") + tag.name + u'>';
            continue;
        }
        ClickCall call;
        const bool clickable =
            parseClickCall(tag.value(QStringLiteral("onclick")), call.function, call.argument);
        if (clickable)
            parseHover(tag.value(QStringLiteral("onmouseover")), call.hoverPicture,
                       call.hoverAtRight);
        // The pictures of the emoticon preview are shown by the pane itself.
        if (tag.value(QStringLiteral("id")) == QStringLiteral("s_img"))
            continue;
        QString element = u'<' + tag.name;
        for (const Attribute& attribute : std::as_const(tag.attributes)) {
            // Page scripts and addresses are left out; a click reaches the pane through the
            // numbered href written below.
            if (attribute.name.startsWith(QStringLiteral("on")) ||
                attribute.name == QStringLiteral("href") ||
                attribute.name == QStringLiteral("action"))
                continue;
            QString value = attribute.value;
            // Some styles are wrapped in braces: "{color:red}" is written as "color:red".
            if (attribute.name == QStringLiteral("style") && value.startsWith(u'{') &&
                value.endsWith(u'}'))
                value = value.mid(1, value.size() - 2);
            element +=
                u' ' + attribute.name + QStringLiteral("=\"") + escapeAttribute(value) + u'"';
        }
        QString href;
        if (clickable) {
            // Numbered before the call is appended: with callBase_ at 40 and 3 calls held, the
            // link is "zqpane:43" and the call becomes entry 3.
            href = QStringLiteral("%1:%2").arg(LinkScheme).arg(callBase_ + calls_.size());
            calls_.append(call);
        }
        if (clickable && tag.name == QStringLiteral("a")) {
            out += element + QStringLiteral(" href=\"") + href + QStringLiteral("\">");
        } else if (clickable && tag.name == QStringLiteral("img")) {
            // A picture cannot carry a link itself, so it is wrapped in one.
            out += QStringLiteral("<a href=\"") + href + QStringLiteral("\">") + element +
                   QStringLiteral("></a>");
        } else {
            out += element + u'>';
        }
    }
    return out;
}

} // namespace platform
