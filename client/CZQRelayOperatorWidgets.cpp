#include "client/CZQRelayOperatorWidgets.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CMainForm.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "dlgfrms/CDlgEditGmTime.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QPalette>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

TZQImgGdiBitBtn* TZQRelayOperatorWidgets::relay_Button(QWidget* host, const char* name,
                                                       const QString& caption) {
    auto* button = new TZQImgGdiBitBtn(host);
    button->setObjectName(QLatin1String(name));
    button->set_Caption(caption);
    button->setMinimumSize(60, 24);
    return button;
}

QLineEdit* TZQRelayOperatorWidgets::relay_Edit(QWidget* host, const char* name,
                                               const QString& text) {
    auto* edit = new QLineEdit(text, host);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel* TZQRelayOperatorWidgets::relay_Label(QWidget* host, const QString& text,
                                             const char* name) {
    auto* label = new QLabel(text, host);
    label->setTextFormat(Qt::PlainText);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

QGroupBox* TZQRelayOperatorWidgets::relay_Group(QWidget* host, const char* name,
                                                const QString& caption) {
    auto* group = new QGroupBox(caption, host);
    group->setObjectName(QLatin1String(name));
    return group;
}

TSShapeLabel* TZQRelayOperatorWidgets::relay_Clock(QWidget* host, const char* name) {
    auto* clock = new TSShapeLabel(host);
    clock->setObjectName(QLatin1String(name));
    clock->setMinimumSize(90, 28);
    return clock;
}

void TZQRelayOperatorWidgets::set_LabelColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void TZQRelayOperatorWidgets::set_GroupColours(QGroupBox* group, const QColor& caption,
                                               const QColor& text) {
    QPalette palette = group->palette();
    palette.setColor(QPalette::Window, caption);
    palette.setColor(QPalette::WindowText, text);
    group->setPalette(palette);
}

void TZQRelayOperatorWidgets::show_RelayClock(TSShapeLabel* mainLabel, TSShapeLabel* periodsLabel,
                                              const TZQRelayGameOperator::ClockShow& show) {
    mainLabel->set_Caption(show.mainText);
    periodsLabel->set_Caption(show.periodsText);
    const auto brush = [](const TZQRelayGameOperator::Rgb& c) {
        return QBrush(QColor(c.red, c.green, c.blue));
    };
    mainLabel->set_OutBrush(brush(show.mainOutline));
    periodsLabel->set_OutBrush(brush(show.periodsOutline));
}

void TZQRelayOperatorWidgets::apply_ButtonStates(
    TZQImgGdiBitBtn* const (&buttons)[TZQRelayGameOperator::ButtonCount],
    const TZQRelayGameOperator::ButtonStates& states) {
    for (int k = 0; k < TZQRelayGameOperator::ButtonCount; ++k)
        if (buttons[k] && states[k])
            buttons[k]->setEnabled(*states[k]);
}

QMenu* TZQRelayOperatorWidgets::build_TimeMenu(QWidget* owner, const TZQGOLangDic& dic,
                                               QAction*& pause, QAction*& edit,
                                               QAction*& resume) {
    auto* menu = new QMenu(owner);
    pause = menu->addAction(dic.VRGM_EDTMPAUSE);
    menu->addSeparator();
    edit = menu->addAction(dic.VRGM_EDITTIME);
    menu->addSeparator();
    resume = menu->addAction(dic.VRGM_EDTMCNTN);
    return menu;
}

QMenu* TZQRelayOperatorWidgets::build_ExitMenu(QWidget* owner, const TZQGOLangDic& dic,
                                               QAction*& keep, QAction*& remove) {
    auto* menu = new QMenu(owner);
    keep = menu->addAction(dic.VRGM_EXTMTRM);
    menu->addSeparator();
    remove = menu->addAction(dic.VRGM_EXTDSRM);
    return menu;
}

void TZQRelayOperatorWidgets::set_ExitMenu(const TZQRelayGameOperator& core, QAction* keep,
                                           QAction* remove) {
    keep->setEnabled(core.can_KeepRoom());
    remove->setEnabled(core.can_DeleteRoom());
}

void TZQRelayOperatorWidgets::post_Answer(TMainForm& main, QWidget* room, bool isok) {
    const QString text = isok ? main.LANG_DIC->MSG_VRGMINFOUPOK : main.LANG_DIC->MSG_VRGMINFOUPFAIL;
    QPointer<QWidget> self(room);
    main.post_ModalRun([self, text] {
        if (self)
            platform::MessageBox::show(text);
    });
}

bool TZQRelayOperatorWidgets::ask_DeleteRoom(TMainForm& main, QWidget* room,
                                             const TZQRelayGameOperator& core) {
    const TZQGOLangDic& d = *main.LANG_DIC;
    QPointer<QWidget> self(room);
    for (TZQRelayGameOperator::DeleteQuestion question : core.get_DeleteQuestions()) {
        TDialogSysInfoQuery query(d, main.SFT_BIG ? *main.SFT_BIG : room->font());
        query.setWindowTitle(d.CAP_EXITROOM);
        query.set_ShowInfo(question == TZQRelayGameOperator::AskGameRunning
                               ? d.MSG_GMNOTOVERSRUDELRM
                               : d.MSG_VRGM_NOTSVQP);
        query.Auto_TM_Refuse = false;
        const bool yes = main.showModelDlg_InCenter(&query) == TDialogSysInfoQuery::ResultOk;
        // The room may have closed while the question was open.
        if (!yes || !self || !core.can_DeleteRoom())
            return false;
    }
    return true;
}

bool TZQRelayOperatorWidgets::edit_Clocks(TMainForm& main, QWidget* room,
                                          TZQRelayGameOperator& core) {
    QPointer<QWidget> self(room);
    TDlgEditGmTime dialog(*main.LANG_DIC, main.SFT_BIG ? *main.SFT_BIG : room->font());
    const TZQRelayGameOperator::Clock first = core.get_Clock(TZQRelayGameOperator::FirstSide);
    const TZQRelayGameOperator::Clock second = core.get_Clock(TZQRelayGameOperator::SecondSide);
    dialog.ini_TmShowInfo(core.get_ChessType(), first.mainTime, first.periods, second.mainTime,
                          second.periods);
    const bool accepted = main.showModelDlg_InCenter(&dialog) == TDlgEditGmTime::ResultOk;
    if (!self)
        return false;
    if (accepted) {
        core.set_Clocks(dialog.Fst_Time, dialog.Fst_SecCt, dialog.Sct_Time, dialog.Sct_SecCt);
        core.show_GmTime();
    }
    return true;
}
