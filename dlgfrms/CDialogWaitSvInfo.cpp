#include "dlgfrms/CDialogWaitSvInfo.h"

#include <QtWidgets/QLabel>

TDialogWaitSvInfo::TDialogWaitSvInfo(QWidget* owner, const QFont& font, const QString& text)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("SW_DLG"));
    setModal(false);
    setFixedSize(283, 52);
    setFont(font);
    Label_Info = new QLabel(this);
    Label_Info->setObjectName(QStringLiteral("Label_Info"));
    Label_Info->setTextFormat(Qt::PlainText);
    Label_Info->setAlignment(Qt::AlignCenter);
    Label_Info->setGeometry(rect());
    Label_Info->setText(text);
}
