#pragma once

#include <QtWidgets/QDialog>

// What the voice diagnosis windows share: always on top, of a fixed size,
// with their own type face at 14 pixels.
class TDialogVoiceMonitor : public QDialog {
protected:
    TDialogVoiceMonitor(QWidget* parent, const QString& title, const QString& fontFamily,
                        QSize size);
};
