#pragma once

#include <QtWidgets/QWidget>

// Stand-in for the client's main window until the real one exists: an empty
// window with the main window's class name.
class TMainForm : public QWidget {
public:
    explicit TMainForm(QWidget* parent = nullptr);
};
