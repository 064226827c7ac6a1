#pragma once

#include <QtWidgets/QTabWidget>

// A page control whose tabs narrow, down to their picture, as pages are
// added, so that the first tab never scrolls out of the bar. A narrowed tab
// elides its caption; give it the whole caption as its tool tip.
class TZQPageTabs : public QTabWidget {
public:
    explicit TZQPageTabs(QWidget* parent = nullptr);
};
