#include "controls/CZQPageTabs.h"

#include <QtWidgets/QTabBar>

#include <algorithm>

namespace {

// Tabs with a picture may shrink to the picture; captions elide meanwhile.
class PictureTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize minimumTabSizeHint(int index) const override {
        const QSize least = QTabBar::minimumTabSizeHint(index);
        if (tabIcon(index).isNull())
            return least;
        // The picture and the tab's frame on either side of it.
        constexpr int Frame = 16;
        return {std::min(least.width(), iconSize().width() + Frame), least.height()};
    }
};

} // namespace

TZQPageTabs::TZQPageTabs(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new PictureTabBar(this));
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
}
