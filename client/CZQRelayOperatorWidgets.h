#pragma once

#include "client/CZQRelayGameOperator.h"

#include <QtCore/QString>

#include <functional>

class QAction;
class QColor;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QWidget;
class TMainForm;
class TSShapeLabel;
class TZQGOLangDic;
class TZQGoResourceMIX;
class TZQImgGdiBitBtn;

// The controls every relayed-game operator room builds the same way, and how
// they show what the operator core says. Class operations only.
class TZQRelayOperatorWidgets {
public:
    // The frame's two panels: the board's on the left with its coordinates
    // button, the operator's fixed-width column on the right over its picture.
    struct Panels {
        QWidget* left = nullptr;
        QWidget* right = nullptr;
        QLabel* background = nullptr;
        TZQImgGdiBitBtn* showCod = nullptr;
    };
    static Panels build_Panels(QWidget* frame, const TZQGOLangDic& dic, const char* rightName);
    // The right column top to bottom, the bottom row held down.
    static void stack_RightColumn(QWidget* right, QWidget* info, QWidget* operation,
                                  QWidget* bottom);
    // The column's rows and the memo's height by the fonts its parts draw in,
    // so that it fits a 768-pixel screen whatever family they are; once its
    // fonts are set.
    static void fit_RightColumn(QWidget* right, QPlainTextEdit* memo);
    // The game group's last rows: the other-information memo and the four
    // game buttons. Returns the memo's caption label.
    struct GameFooter {
        QPlainTextEdit*& memo;
        TZQImgGdiBitBtn*& sureInfo;
        TZQImgGdiBitBtn*& start;
        TZQImgGdiBitBtn*& midInfo;
        TZQImgGdiBitBtn*& over;
    };
    // One player's name, face and level fields in their own group.
    struct PlayerFields {
        const char* names[3];
        QLineEdit*& name;
        QLineEdit*& face;
        QLineEdit*& level;
    };
    static QGroupBox* relay_PlayerGroup(QWidget* host, const TZQGOLangDic& dic,
                                        const char* groupName, const QString& caption,
                                        const PlayerFields& fields);
    static QLabel* add_GameFooter(QGridLayout* grid, QWidget* host, const TZQGOLangDic& dic,
                                  const GameFooter& footer);
    // The game group's first rows: the game name across the top, then four
    // captioned fields two to a row.
    struct CaptionedField {
        QString caption;
        QLineEdit* edit;
    };
    static void add_GameFields(QGridLayout* grid, QWidget* host, const TZQGOLangDic& dic,
                               QLineEdit* name, const CaptionedField (&fields)[4]);
    // The coordinates button kept in the board panel's lower right corner.
    static void place_ShowCod(QWidget* left, TZQImgGdiBitBtn* showCod);
    static void set_ShowCodIcon(TZQImgGdiBitBtn* showCod, const TZQGoResourceMIX& res);
    static void draw_RightBackground(TMainForm& main, QLabel* background, QWidget* right);
    // The menu opened upwards from its button.
    static void popup_TimeMenu(QMenu* menu, QWidget* button);
    static void popup_ExitMenu(QMenu* menu, QWidget* button);

    // A request carrying the memo: refused with emptyMessage when the memo
    // is blank, otherwise sent and answered with sentMessage.
    static void send_MemoRequest(const QString& memo, const QString& emptyMessage,
                                 const QString& sentMessage,
                                 const std::function<void(const QString&)>& send);
    // The broadcast user's id, its field held until the answer.
    static void send_AuthUser(const TZQGOLangDic& dic, QLineEdit* userId,
                              const std::function<void(const QString&)>& send);
    // The memo's text, empty when no line holds more than blanks.
    static QString get_MemoText(const QPlainTextEdit* memo);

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
