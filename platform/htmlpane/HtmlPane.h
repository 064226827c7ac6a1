#pragma once

#include "platform/htmlpane/HtmlDispatch.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QTextBrowser>

#include <functional>

class QLabel;

namespace platform {

// A pane that shows the pages the client builds and carries out their small
// protocol itself, since no script runs here: the hidden inputs of the page's
// form, the clicks that report a user, variation, diagram or face through a
// carrier input and an event input, scrolling to the end and font-size steps.
// Only the click calls the page markup holds become links; every other link,
// event attribute and script of a page or fragment is dropped.
class HtmlPane : public QTextBrowser {
public:
    static constexpr int DefaultFontPixels = 11;
    static constexpr int LargestFontPixels = 21;
    static constexpr int SmallestFontPixels = 9;
    // The newest fragments kept; older ones leave in batches of TrimBatch.
    static constexpr int MaxFragments = 1000;
    static constexpr int TrimBatch = 100;
    // Visible characters of one fragment; the rest is cut and CutMark shown.
    static constexpr int MaxFragmentChars = 2000;
    static inline const QString CutMark = QStringLiteral(" \u2026");

    explicit HtmlPane(QWidget* parent = nullptr);
    ~HtmlPane() override;

    // Replaces the document by the page; handlers hooked on the old page are let go.
    void loadPage(const QString& html);
    bool hasPage() const { return hasPage_; }
    // Adds a fragment at the end of the body, in time that grows with the
    // fragment alone; the oldest fragments leave once MaxFragments are held.
    void appendFragment(const QString& html);
    int fragmentCount() const { return int(lines_.size()); }

    bool hasElement(const QString& id) const { return elements_.contains(id); }
    QString elementValue(const QString& id) const;
    bool setElementValue(const QString& id, const QString& value);
    // Makes the object the element's click handler (replacing the page's own or an
    // earlier one); the pane holds a reference until it is replaced or the page goes.
    bool setElementClickHandler(const QString& id, HtmlDispatch* handler);
    // Clicks the element: its hooked handler, else the page's own action for it.
    bool clickElement(const QString& id);
    // Values a page click may write into the carrier; a value the check refuses
    // makes the click do nothing.
    void setValueCheck(const QString& carrierId, std::function<bool(const QString&)> known);

    int fontPixelSize() const { return fontPixels_; }

private:
    struct Element {
        QString value;
        QString action;
        HtmlDispatch* handler = nullptr;
    };
    // A click call of the page markup (set_pm or set_scdg) with its argument, and
    // the picture a hover shows, for the picker's faces.
    struct ClickCall {
        QString function;
        QString argument;
        QString hoverPicture;
        bool hoverAtRight = false;
    };

    // A fragment as it stands in the document: its rewritten text, where it
    // starts (counted with the characters removed before it) and its first call.
    struct Line {
        QString html;
        qsizetype start = 0;
        qsizetype firstCall = 0;
    };

    QString rewrite(const QString& html, bool wholePage);
    QString pageHtml(const QString& body) const;
    void render();
    void insertLine(Line& line);
    void trimLines();
    qsizetype documentPosition(const Line& line) const { return line.start - removedChars_; }
    const ClickCall* callAt(int index) const;
    void runClickCall(int index);
    void runPageAction(const QString& action);
    void showHover(const QUrl& link);
    void setFontPixels(int pixels);
    void scrollToEnd();
    void releaseHandlers();

    QHash<QString, Element> elements_;
    // Calls are numbered for good; the first one held is number callBase_.
    QList<ClickCall> calls_;
    qsizetype callBase_ = 0;
    QHash<QString, std::function<bool(const QString&)>> valueChecks_;
    QString pageBody_;
    QList<Line> lines_;
    qsizetype removedChars_ = 0;
    bool scrollPending_ = false;
    QString background_;
    int fontPixels_ = DefaultFontPixels;
    bool hasPage_ = false;
    QLabel* hover_ = nullptr;
};

} // namespace platform
