/*
 * Builds, lays out and updates the widgets of a relayed-game operator room, and handles the
 * notices and dialogs around its requests. The functions keep no state: the caller passes in the
 * widgets, the core and the main window, and gets new widgets back as return values or through
 * references. New widgets get a Qt parent, which owns them. Sizes that depend on fonts or on the
 * panels are worked out in separate functions, to be called once the layouts exist or when a panel
 * is resized. While a dialog is open the room can be closed, so the functions that show one hold
 * it through a QPointer and check it before going on.
 */
#include "client/CZQRelayOperatorWidgets.h"

#include "client/CDialogSysInfoQuery.h"
#include "client/CMainForm.h"
#include "controls/CSShapeLabel.h"
#include "controls/CZQFitColumn.h"
#include "controls/CZQImgGdiBitBtn.h"
#include "controls/NamedWidget.h"
#include "dlgfrms/CDlgEditGmTime.h"
#include "platform/messagebox/MessageBox.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoDrawUtil.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFontMetrics>
#include <QtGui/QTextDocument>
#include <QtGui/QPalette>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

namespace {

constexpr int RelayFrameRightWidth = 400;
// This and the next value are pixels from the button's top edge up to the point where its menu
// opens.
constexpr int RelayFrameExitMenuAbove = 68;
constexpr int RelayFrameTimeMenuAbove = 102;
constexpr int RelayFrameShowCodSize = 16;
constexpr int RelayFrameShowCodRight = 1;
constexpr int RelayFrameShowCodBottom = 9;
// An index into both tool-button picture lists, the normal one and its NormToolsBtnAList partner.
constexpr int RelayFrameShowCodPicture = 2;
// A zero-based index into bak_bmpList, so the list needs at least eight pictures for the
// background to be drawn.
constexpr int RelayFrameRightBackground = 7;
// The memo shows this many lines of its font.
constexpr int RelayFrameMemoLines = 3;
// Rows a fifth of a line apart, a group's rows a quarter of a line inside its frame.
constexpr int RelayFrameSpacingShare = 5;
constexpr int RelayFrameMarginShare = 4;

} // namespace

// Splits the frame into a left panel that takes all spare width and a right column held at
// RelayFrameRightWidth. The show button and the background label are in no layout; place_ShowCod
// and draw_RightBackground position them, and must be called again after a resize. The frame must
// not have a layout yet.
TZQRelayOperatorWidgets::Panels TZQRelayOperatorWidgets::build_Panels(QWidget* frame,
                                                                      const TZQGOLangDic& dic,
                                                                      const char* rightName) {
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panels panels;
    panels.left = named(new QWidget(frame), "Panel_LeftBase");
    panels.showCod = relay_Button(panels.left, "Btn_ShowCod", QString());
    // Comes after relay_Button because it replaces the 60 by 24 minimum set there; the button ends
    // up 16 by 16.
    panels.showCod->setFixedSize(RelayFrameShowCodSize, RelayFrameShowCodSize);
    panels.showCod->set_Hint(dic.HINT_BOARDCOD);
    panels.right = named(new QWidget(frame), rightName);
    TZQFitColumn::hold(panels.right, RelayFrameRightWidth);
    panels.background = named(new QLabel(panels.right), "Image_RightBag");
    layout->addWidget(panels.left, 1);
    layout->addWidget(panels.right);
    return panels;
}

// The stretch takes the spare height, so the two groups stay at the top and the bottom widget sits
// at the column's lower edge.
void TZQRelayOperatorWidgets::stack_RightColumn(QWidget* right, QWidget* info,
                                                QWidget* operation, QWidget* bottom) {
    auto* column = new QVBoxLayout(right);
    column->addWidget(info);
    column->addWidget(operation);
    column->addStretch(1);
    column->addWidget(bottom);
}

// The fields struct is const, but its members refer to the caller's pointers, so the assignments
// below fill those in. Its names must come in the order name, face, level.
QGroupBox* TZQRelayOperatorWidgets::relay_PlayerGroup(QWidget* host, const TZQGOLangDic& dic,
                                                     const char* groupName,
                                                     const QString& caption,
                                                     const PlayerFields& fields) {
    QGroupBox* box = relay_Group(host, groupName, caption);
    auto* grid = new QGridLayout(box);
    fields.name = relay_Edit(box, fields.names[0]);
    fields.face = relay_Edit(box, fields.names[1]);
    fields.level = relay_Edit(box, fields.names[2]);
    // Face and level share a line, so that the column fits a 768-pixel screen.
    grid->addWidget(relay_Label(box, dic.VRGM_USNAME), 0, 0);
    // Spans columns 1 to 3, so the name field ends level with the level field in the line below.
    grid->addWidget(fields.name, 0, 1, 1, 3);
    grid->addWidget(relay_Label(box, dic.VRGM_USFACEID), 1, 0);
    grid->addWidget(fields.face, 1, 1);
    grid->addWidget(relay_Label(box, dic.VRGM_USLEVEL), 1, 2);
    grid->addWidget(fields.level, 1, 3);
    return box;
}

// Derives the column's gaps and the memo's height from the fonts in use. Run it after the layouts
// are built and the fonts are set, and again if a font changes, because the results are fixed
// pixel values.
void TZQRelayOperatorWidgets::fit_RightColumn(QWidget* right, QPlainTextEdit* memo) {
    // The column's own layout can be in this list twice. That does no harm, since the values
    // depend on the font alone and a second pass sets the same ones.
    QList<QLayout*> layouts = right->findChildren<QLayout*>();
    if (right->layout())
        layouts.prepend(right->layout());
    for (QLayout* layout : layouts) {
        const QWidget* owner = layout->parentWidget();
        const int line = QFontMetrics(owner ? owner->font() : right->font()).height();
        // On a grid only the vertical gap is changed; setSpacing would alter the gaps between its
        // columns as well.
        if (auto* grid = qobject_cast<QGridLayout*>(layout))
            grid->setVerticalSpacing(line / RelayFrameSpacingShare);
        else
            layout->setSpacing(line / RelayFrameSpacingShare);
        // The row of the column's bottom buttons has no frame to keep clear of.
        if (layout->contentsMargins().top() > 0) {
            QMargins margins = layout->contentsMargins();
            margins.setTop(line / RelayFrameMarginShare);
            margins.setBottom(line / RelayFrameMarginShare);
            layout->setContentsMargins(margins);
        }
    }
    const QFontMetrics lines(memo->font());
    const QMargins frame = memo->contentsMargins();
    // Three text lines plus the document's margin and the frame, both above and below. With a line
    // spacing of 18, a document margin of 4 and a frame of 1 this is 54 + 8 + 2 = 64 pixels. It is
    // an upper limit, so the memo can still be made lower.
    memo->setMaximumHeight(lines.lineSpacing() * RelayFrameMemoLines +
                           2 * int(memo->document()->documentMargin()) + frame.top() +
                           frame.bottom());
}

// Fills rows 0 to 2 of the game group. The array parameter takes exactly four fields, which is
// what the loop relies on.
void TZQRelayOperatorWidgets::add_GameFields(QGridLayout* grid, QWidget* host,
                                             const TZQGOLangDic& dic, QLineEdit* name,
                                             const CaptionedField (&fields)[4]) {
    grid->addWidget(relay_Label(host, dic.VRGM_NAME + QStringLiteral(" : ")), 0, 0);
    grid->addWidget(name, 0, 1, 1, 3);
    for (int k = 0; k < 4; ++k) {
        // Two captioned fields share a row: k = 0 and 1 go to row 1, k = 2 and 3 to row 2. The
        // caption is in column 0 or 2 and its field just to the right, so k = 3 puts them in
        // columns 2 and 3.
        const int row = 1 + k / 2;
        const int column = 2 * (k % 2);
        grid->addWidget(relay_Label(host, fields[k].caption), row, column);
        grid->addWidget(fields[k].edit, row, column + 1);
    }
}

// Uses fixed rows 5 to 8, which leaves rows 3 and 4 below add_GameFields free for the game's own
// fields. The new widgets go out through the footer's references, and the caption label is
// returned so that the caller can style it.
QLabel* TZQRelayOperatorWidgets::add_GameFooter(QGridLayout* grid, QWidget* host,
                                                const TZQGOLangDic& dic,
                                                const GameFooter& footer) {
    QLabel* caption = relay_Label(host, dic.VRGM_OTHERINFO);
    grid->addWidget(caption, 5, 0, 1, 4);
    footer.memo = named(new QPlainTextEdit(host), "Memo_OtherInfo");
    grid->addWidget(footer.memo, 6, 0, 1, 4);
    footer.sureInfo = relay_Button(host, "Btn_SureGmInfo", dic.VRGM_SUREGMINFO);
    footer.start = relay_Button(host, "Btn_GmStart", dic.VRGM_GMSTART);
    footer.midInfo = relay_Button(host, "Btn_UpGmInfo", dic.VRGM_UPGMINFO);
    footer.over = relay_Button(host, "Btn_GmOver", dic.VRGM_GMOVER);
    grid->addWidget(footer.sureInfo, 7, 0, 1, 2);
    grid->addWidget(footer.start, 7, 2, 1, 2);
    grid->addWidget(footer.midInfo, 8, 0, 1, 2);
    grid->addWidget(footer.over, 8, 2, 1, 2);
    return caption;
}

// Keeps the button in the lower right corner. In a panel of 800 by 600 a 16-pixel button goes to x
// = 800 - 16 - 1 = 783 and y = 600 - 16 - 9 = 575.
void TZQRelayOperatorWidgets::place_ShowCod(QWidget* left, TZQImgGdiBitBtn* showCod) {
    showCod->move(left->width() - showCod->width() - RelayFrameShowCodRight,
                  left->height() - showCod->height() - RelayFrameShowCodBottom);
}

void TZQRelayOperatorWidgets::set_ShowCodIcon(TZQImgGdiBitBtn* showCod,
                                              const TZQGoResourceMIX& res) {
    TZQGoDrawUtil::set_BtnIcon(showCod, res.NormToolsBtnList, res.NormToolsBtnAList,
                               RelayFrameShowCodPicture);
}

// Fits the label to the whole column and puts it behind the other children, so that it does not
// cover the controls.
void TZQRelayOperatorWidgets::draw_RightBackground(TMainForm& main, QLabel* background,
                                                   QWidget* right) {
    background->setGeometry(right->rect());
    background->lower();
    const QList<QImage>* images = main.RES_MIX ? &main.RES_MIX->bak_bmpList : nullptr;
    // Without resources, or with too short a list, the picture is left out but the label has still
    // been resized.
    if (images && RelayFrameRightBackground < images->size())
        TZQGoDrawUtil::draw_BakImg(background,
                                   QPixmap::fromImage(images->at(RelayFrameRightBackground)));
}

void TZQRelayOperatorWidgets::popup_TimeMenu(QMenu* menu, QWidget* button) {
    // The negative offset opens the menu above the button: with the button's top at y = 700 on the
    // screen, the menu is asked for at y = 598.
    menu->popup(button->mapToGlobal(QPoint(0, -RelayFrameTimeMenuAbove)));
}

void TZQRelayOperatorWidgets::popup_ExitMenu(QMenu* menu, QWidget* button) {
    menu->popup(button->mapToGlobal(QPoint(0, -RelayFrameExitMenuAbove)));
}

// An empty memo is answered with a message and nothing is sent. The caller supplies the actual
// call as send, so the same check serves every kind of memo request.
void TZQRelayOperatorWidgets::send_MemoRequest(const QString& memo, const QString& emptyMessage,
                                               const QString& sentMessage,
                                               const std::function<void(const QString&)>& send) {
    if (memo.isEmpty()) {
        platform::MessageBox::show(emptyMessage);
        return;
    }
    send(memo);
    platform::MessageBox::show(sentMessage);
}

void TZQRelayOperatorWidgets::send_AuthUser(const TZQGOLangDic& dic, QLineEdit* userId,
                                            const std::function<void(const QString&)>& send) {
    // Blanks around the id are dropped before the test, so a field holding only spaces counts as
    // empty and stays enabled.
    const QString usid = userId->text().trimmed();
    if (usid.isEmpty()) {
        platform::MessageBox::show(dic.MSG_CANTUPVRGMINFOBYEMPTY);
        return;
    }
    // Locked before sending, so that the id on show remains the one the request was made for.
    userId->setEnabled(false);
    send(usid);
    platform::MessageBox::show(dic.MSG_UPVRGMWTSRV);
}

QString TZQRelayOperatorWidgets::get_MemoText(const QPlainTextEdit* memo) {
    // The helper needs this variable for its result, but callers here go by whether the returned
    // string is empty.
    bool hasText = false;
    return TZQGoUtils::get_MemoLinesString(memo, hasText);
}

TZQImgGdiBitBtn* TZQRelayOperatorWidgets::relay_Button(QWidget* host, const char* name,
                                                       const QString& caption) {
    auto* button = named(new TZQImgGdiBitBtn(host), name);
    button->set_Caption(caption);
    button->setMinimumSize(60, 24);
    return button;
}

QLineEdit* TZQRelayOperatorWidgets::relay_Edit(QWidget* host, const char* name,
                                               const QString& text) {
    auto* edit = named(new QLineEdit(text, host), name);
    return edit;
}

QLabel* TZQRelayOperatorWidgets::relay_Label(QWidget* host, const QString& text,
                                             const char* name) {
    auto* label = new QLabel(text, host);
    // Labels show names and captions as typed; without this, Qt could take text that looks like
    // markup for rich text.
    label->setTextFormat(Qt::PlainText);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

QGroupBox* TZQRelayOperatorWidgets::relay_Group(QWidget* host, const char* name,
                                                const QString& caption) {
    auto* group = named(new QGroupBox(caption, host), name);
    return group;
}

TSShapeLabel* TZQRelayOperatorWidgets::relay_Clock(QWidget* host, const char* name) {
    auto* clock = named(new TSShapeLabel(host), name);
    clock->setMinimumSize(90, 28);
    return clock;
}

// Works on a copy of the label's palette, so its other colour roles are kept.
void TZQRelayOperatorWidgets::set_LabelColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void TZQRelayOperatorWidgets::set_GroupColours(QGroupBox* group, const QColor& caption,
                                               const QColor& text) {
    QPalette palette = group->palette();
    // The caption colour goes into Window, Qt's background role, and the text colour into
    // WindowText, the foreground role.
    palette.setColor(QPalette::Window, caption);
    palette.setColor(QPalette::WindowText, text);
    group->setPalette(palette);
}

void TZQRelayOperatorWidgets::show_RelayClock(TSShapeLabel* mainLabel, TSShapeLabel* periodsLabel,
                                              const TZQRelayGameOperator::ClockShow& show) {
    mainLabel->set_Caption(show.mainText);
    periodsLabel->set_Caption(show.periodsText);
    // The core gives colours as plain red, green and blue numbers; they become Qt brushes here.
    // The two labels have separate outlines, so one can be marked without the other.
    const auto brush = [](const TZQRelayGameOperator::Rgb& c) {
        return QBrush(QColor(c.red, c.green, c.blue));
    };
    mainLabel->set_OutBrush(brush(show.mainOutline));
    periodsLabel->set_OutBrush(brush(show.periodsOutline));
}

// Buttons and states are matched by index, so the array must follow the core's button order. A
// null button is one the game does not have. An empty state leaves the button as it is, while a
// state holding false disables it.
void TZQRelayOperatorWidgets::apply_ButtonStates(
    TZQImgGdiBitBtn* const (&buttons)[TZQRelayGameOperator::ButtonCount],
    const TZQRelayGameOperator::ButtonStates& states) {
    for (int k = 0; k < TZQRelayGameOperator::ButtonCount; ++k)
        if (buttons[k] && states[k])
            buttons[k]->setEnabled(*states[k]);
}

// The menu belongs to owner. The actions come back through the references without any connection,
// which is left to the caller.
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

// Uses the same two tests that the frame repeats when an action is chosen, so menu and action
// agree.
void TZQRelayOperatorWidgets::set_ExitMenu(const TZQRelayGameOperator& core, QAction* keep,
                                           QAction* remove) {
    keep->setEnabled(core.can_KeepRoom());
    remove->setEnabled(core.can_DeleteRoom());
}

void TZQRelayOperatorWidgets::post_Answer(TMainForm& main, QWidget* room, bool isok) {
    const QString text = isok ? main.LANG_DIC->MSG_VRGMINFOUPOK : main.LANG_DIC->MSG_VRGMINFOUPFAIL;
    // The verdict replaces the notice that the request is waiting for it.
    platform::MessageBox::withdraw(main.LANG_DIC->MSG_UPVRGMWTSRV);
    // The message is shown later, when the main window runs the posted call. The text is copied
    // into it, and the weak pointer drops the message if the room has been closed by then.
    QPointer<QWidget> self(room);
    main.post_ModalRun([self, text] {
        if (self)
            platform::MessageBox::show(text);
    });
}

// Returns true only if each question was answered with yes, so an unfinished game with an unsaved
// record may take two. With no question to ask it returns true at once.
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
        // The order of the tests below matters: core belongs to the room, so self must be checked
        // before core is used.
        const bool yes = main.showModelDlg_InCenter(&query) == TDialogSysInfoQuery::ResultOk;
        // The room may have closed while the question was open.
        if (!yes || !self || !core.can_DeleteRoom())
            return false;
    }
    return true;
}

// The result tells whether the room still exists, not whether the times were changed: a cancelled
// dialog returns true as well, and the caller can then resume its clock.
bool TZQRelayOperatorWidgets::edit_Clocks(TMainForm& main, QWidget* room,
                                          TZQRelayGameOperator& core) {
    QPointer<QWidget> self(room);
    TDlgEditGmTime dialog(*main.LANG_DIC, main.SFT_BIG ? *main.SFT_BIG : room->font());
    // Both clocks are copied before the dialog opens, so it starts from one consistent pair of
    // values.
    const TZQRelayGameOperator::Clock first = core.get_Clock(TZQRelayGameOperator::FirstSide);
    const TZQRelayGameOperator::Clock second = core.get_Clock(TZQRelayGameOperator::SecondSide);
    dialog.ini_TmShowInfo(core.get_ChessType(), first.mainTime, first.periods, second.mainTime,
                          second.periods);
    const bool accepted = main.showModelDlg_InCenter(&dialog) == TDlgEditGmTime::ResultOk;
    // Tested before core is written to, because core goes away together with the room.
    if (!self)
        return false;
    if (accepted) {
        core.set_Clocks(dialog.Fst_Time, dialog.Fst_SecCt, dialog.Sct_Time, dialog.Sct_SecCt);
        // Brings the core's shown times up to date; the labels change when the caller runs its
        // show_Clocks.
        core.show_GmTime();
    }
    return true;
}
