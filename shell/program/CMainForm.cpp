/*
 * Gives the main window its object name, title and starting size.
 */
#include "shell/program/CMainForm.h"

TMainForm::TMainForm(QWidget* parent) : TZQForm(parent) {
    setObjectName(QStringLiteral("TMainForm"));
    Set_ZQTitle(QStringLiteral("ZQGo"));
    resize(1024, 700);
}
