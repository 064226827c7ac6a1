#pragma once

#include <QtWidgets/QDialog>

class QFont;
class QLabel;

// The small borderless notice the main window shows while it waits for the
// server after login.
class TDialogWaitSvInfo : public QDialog {
public:
    TDialogWaitSvInfo(QWidget* owner, const QFont& font, const QString& text);

    QLabel* Label_Info = nullptr;
};
