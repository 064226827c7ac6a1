// Waiting in a test until a widget tree's layouts are done, before its
// geometry or pixels are read.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <utility>

namespace layout_settled {

// Counts the layout requests, resizes and moves delivered to the widgets of
// one tree while it is installed on the application.
class RequestCounter : public QObject {
public:
    explicit RequestCounter(const QWidget* root) : root(root) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~RequestCounter() override { QCoreApplication::instance()->removeEventFilter(this); }

    int take() { return std::exchange(count, 0); }
    QString last;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::LayoutRequest && type != QEvent::Resize && type != QEvent::Move)
            return false;
        auto* widget = qobject_cast<QWidget*>(target);
        if (widget && root && (widget == root || root->isAncestorOf(widget))) {
            ++count;
            last = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                  : widget->objectName();
        }
        return false;
    }

private:
    QPointer<const QWidget> root;
    int count = 0;
};

// The geometry of every widget of the tree, in the root's coordinates, and
// whether it is shown.
inline QHash<const QWidget*, QRect> geometry_Of(const QWidget* root) {
    QHash<const QWidget*, QRect> out;
    out.insert(root, root->geometry());
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        const QRect box = child->isVisibleTo(root)
                              ? QRect(child->mapTo(root, QPoint(0, 0)), child->size())
                              : QRect();
        out.insert(child, box);
    }
    return out;
}

inline bool resize_Pending(const QWidget* root) {
    if (root->testAttribute(Qt::WA_PendingResizeEvent) && root->isVisible())
        return true;
    for (const QWidget* child : root->findChildren<QWidget*>())
        if (child->isVisible() && child->testAttribute(Qt::WA_PendingResizeEvent))
            return true;
    return false;
}

} // namespace layout_settled

// Runs the event loop until the layouts of root's tree are done: a pass of the
// loop in which no layout request, resize or move reached the tree, nothing
// shown waits for its first resize, and every widget's geometry stayed as it
// was. Returns an empty string then, or after ms a line saying what did not
// settle.
inline QString wait_LayoutSettled(QWidget* root, int ms = 10000) {
    using namespace layout_settled;
    QPointer<QWidget> guard(root);
    RequestCounter counter(root);
    QDeadlineTimer deadline(ms);
    QTimer wakeUp;
    wakeUp.start(5);
    QHash<const QWidget*, QRect> before = geometry_Of(root);
    int requests = 0;
    bool pending = false;
    bool moved = false;
    do {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!guard)
            return QStringLiteral("the widget was deleted while its layout settled");
        const QHash<const QWidget*, QRect> after = geometry_Of(root);
        requests = counter.take();
        pending = resize_Pending(root);
        moved = after != before;
        if (requests == 0 && !pending && !moved)
            return {};
        before = after;
        if (deadline.hasExpired())
            break;
        // Something still moves: let the machine breathe before the next pass.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } while (true);
    return QStringLiteral("the layout of %1 did not settle in %2 ms: in the last pass %3 "
                          "layout requests or resizes (the last to %4)%5%6")
        .arg(root->objectName().isEmpty() ? QString::fromLatin1(root->metaObject()->className())
                                          : root->objectName())
        .arg(ms)
        .arg(requests)
        .arg(counter.last.isEmpty() ? QStringLiteral("none") : counter.last)
        .arg(pending ? QStringLiteral(", a shown widget still waits for its first resize") : QString())
        .arg(moved ? QStringLiteral(", geometry still changing") : QString());
}

// In a gtest body: waits for the layouts of the widget's tree, or fails the
// test saying what did not settle.
#define ASSERT_LAYOUT_SETTLED(widget)                                                              \
    do {                                                                                           \
        const QString zqUnsettled = wait_LayoutSettled(widget);                                    \
        ASSERT_TRUE(zqUnsettled.isEmpty()) << qPrintable(zqUnsettled);                             \
    } while (false)
