#pragma once

#include "client/CZQRelayGameOperator.h"

#include <QtCore/QString>

class QAction;
class QColor;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;
class TMainForm;
class TSShapeLabel;
class TZQGOLangDic;
class TZQImgGdiBitBtn;

// The controls every relayed-game operator room builds the same way, and how
// they show what the operator core says. Class operations only.
class TZQRelayOperatorWidgets {
public:
    static TZQImgGdiBitBtn* relay_Button(QWidget* host, const char* name, const QString& caption);
    static QLineEdit* relay_Edit(QWidget* host, const char* name, const QString& text = {});
    // Texts typed by the operator show as they are, never as markup.
    static QLabel* relay_Label(QWidget* host, const QString& text, const char* name = nullptr);
    static QGroupBox* relay_Group(QWidget* host, const char* name, const QString& caption);
    static TSShapeLabel* relay_Clock(QWidget* host, const char* name);
    static void set_LabelColour(QLabel* label, const QColor& colour);
    // A group's caption and its labels' text.
    static void set_GroupColours(QGroupBox* group, const QColor& caption, const QColor& text);
    // One side's two clock labels: texts and outlines.
    static void show_RelayClock(TSShapeLabel* mainLabel, TSShapeLabel* periodsLabel,
                                const TZQRelayGameOperator::ClockShow& show);
    // The core's button table on the room's buttons; a room without one of
    // them leaves its place null.
    static void apply_ButtonStates(TZQImgGdiBitBtn* const (&buttons)[TZQRelayGameOperator::ButtonCount],
                                   const TZQRelayGameOperator::ButtonStates& states);

    // The clock's menu: pause, correct, run on; and the leave menu: keep, delete.
    static QMenu* build_TimeMenu(QWidget* owner, const TZQGOLangDic& dic, QAction*& pause,
                                 QAction*& edit, QAction*& resume);
    static QMenu* build_ExitMenu(QWidget* owner, const TZQGOLangDic& dic, QAction*& keep,
                                 QAction*& remove);
    static void set_ExitMenu(const TZQRelayGameOperator& core, QAction* keep, QAction* remove);
    // The server's answer as a message, once its receiver has returned.
    static void post_Answer(TMainForm& main, QWidget* room, bool isok);
    // What deleting the room asks first, in order; false when a question is
    // refused or the room closed or changed meanwhile.
    static bool ask_DeleteRoom(TMainForm& main, QWidget* room, const TZQRelayGameOperator& core);
    // Both sides' time and periods corrected in the time dialog, the first
    // side first; false when the room closed meanwhile.
    static bool edit_Clocks(TMainForm& main, QWidget* room, TZQRelayGameOperator& core);
};
