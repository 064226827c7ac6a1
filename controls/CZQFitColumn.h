#pragma once

#include <QtCore/QObject>

#include <functional>

class QWidget;

// Holds a laid-out panel at its own width unless what it holds needs more at
// the fonts here: a caption that grows its control widens the panel with it,
// whenever the captions change.
class TZQFitColumn : public QObject {
public:
    // Fixes the panel's width to at least width; the panel's layout decides the rest.
    static void hold(QWidget* panel, int width);
    // Keeps a panel placed by hand (outside any layout) at its layout's size,
    // then calls placed so that its owner can put it where it belongs.
    static void hug(QWidget* panel, std::function<void()> placed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TZQFitColumn(QWidget* panel, int width, std::function<void()> placed);
    void fit();

    QWidget* m_panel;
    int m_width; // -1: the panel hugs its layout
    std::function<void()> m_placed;
};
