#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class TZQReportListView;

// A server record list shown page by page on a report list view. The next
// page is asked for when the user reaches the list's end (a wheel turn or the
// down arrow on the last row, or the scroll bar at its maximum), one request
// at a time, until a short page shows there is no more. Rows are keyed by
// record id in the first column. What a row shows and how its result colours
// it are the game's: the dialogs build the rows.
class TZQPagedRecordList : public QObject {
public:
    // A page of this many rows may have a next one.
    static constexpr int FullPage = 28;

    // How a row's result reads for the user the list is about.
    enum Result { ResultOther = 0, ResultWon = 1, ResultDraw = 3 };
    struct Row {
        QString id;
        QStringList cells; // the id first
        Result result = ResultOther;
    };

    explicit TZQPagedRecordList(TZQReportListView* view);

    // Asks for page pgidx of the list; the kit counts the pages.
    std::function<void(int pgidx)> OnNeedPage;

    // Adds a page answered by the server. A row whose id is already listed is
    // skipped and the others are added, unless repeats are listed too; a
    // repeat then gives both rows its result. Returns the number of rows added.
    int add_Page(const QList<Row>& rows);
    bool Is_RepeatListed = false;
    // Empties the list and starts again at page 0, with nothing pending.
    void clear();
    // The last page has arrived; nothing more is asked for.
    void set_Complete() { m_complete = true; }
    // A request for the current page went out from elsewhere (the first page).
    void set_Pending() { m_pending = true; }
    // The pending request ended without a page (refused, or answered empty).
    void end_Request() { m_pending = false; }
    // Asks for page 0, or for the next page, unless the list is complete or a
    // request is pending.
    bool request_FirstPage();
    bool request_NextPage();
    void set_PageIndex(int pgidx) { m_page = pgidx; }
    // A new search of the same list: incomplete, nothing pending, rows kept.
    void ini_Search() { m_complete = m_pending = false; }

    int get_PageIndex() const { return m_page; }
    bool is_Complete() const { return m_complete; }
    bool is_Pending() const { return m_pending; }
    bool contains(const QString& id) const { return m_results.contains(id); }
    // The id of the selected row; empty without a selection.
    QString get_SelectedId() const;
    TZQReportListView* view() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool is_AtEnd() const;
    void check_End();
    bool request_Page(int pgidx);

    TZQReportListView* m_view;
    QHash<QString, Result> m_results;
    int m_page = 0;
    bool m_complete = false;
    bool m_pending = false;
};
