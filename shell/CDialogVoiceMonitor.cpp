/*
 * Sets flags, title, font and size before a derived constructor adds its child widgets, which by
 * default inherit the font from the dialog.
 */
#include "shell/CDialogVoiceMonitor.h"

TDialogVoiceMonitor::TDialogVoiceMonitor(QWidget* parent, const QString& title,
                                         const QString& fontFamily, QSize size)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(title);
    QFont formFont(fontFamily);
    formFont.setPixelSize(14);
    setFont(formFont);
    setFixedSize(size);
}
