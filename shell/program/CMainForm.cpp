#include "shell/program/CMainForm.h"

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("ZQGo"));
    resize(1024, 700);
}
