#pragma once

#include <QtWidgets/QBoxLayout>

// A row of tools that goes on in a new line when its controls, grown to their
// captions, need more than the width it has; filled like a QHBoxLayout (its
// stretches keep nothing apart: the controls stand from the left).
class TZQFlowLayout : public QHBoxLayout {
public:
    TZQFlowLayout() = default;
    explicit TZQFlowLayout(QWidget* parent) : QHBoxLayout(parent) {}

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    Qt::Orientations expandingDirections() const override { return {}; }

    // Places strip, whose layout holds flows, top pixels down and centred in
    // panel, in the lines panel's width asks for; panel, least high for the
    // strip on its natural lines, grows by what more lines take.
    static void place_Strip(QWidget* strip, QWidget* panel, int top, int least);

private:
    // Lays the items out in rect (only measures when place is false); answers the height used.
    int flow(const QRect& rect, bool place) const;
};
