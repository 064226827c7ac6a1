#pragma once

#include <QtCore/QObject>
#include <QtGui/QPixmap>

class QWidget;

// A background picture tiled, unscaled, over a panel from its top-left
// corner, under whatever the panel draws itself. It follows every resize and
// leaves the palette alone, so the panel's children keep their own colours.
class TZQTiledBackground : public QObject {
public:
    // Lives as a child of `panel`; a null tile paints nothing.
    TZQTiledBackground(QWidget* panel, const QPixmap& tile);

    void set_Tile(const QPixmap& tile);
    const QPixmap& tile() const { return m_tile; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_panel;
    QPixmap m_tile;
};
