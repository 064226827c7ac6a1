#pragma once

#include "chess/CZQChessMngKind.h"

#include <QtCore/QString>

class QWidget;
class TMainForm;

// A chess record file of one game chosen in the file dialogs: the record
// folder and extension of the game, opening a file and saving a record.
template <TZQChessKind Kind> class TZQChessRecordFiles {
public:
    using QiPu = typename TZQChessMngKind<Kind>::QiPu;

    static QString get_FileExt();
    static QString get_RecordRoot(const TMainForm& main);
    // The file chosen in the open dialog, empty when cancelled.
    static QString ask_OpenPath(TMainForm& main, QWidget* parent,
                                const QString& caption = QString());
    // The record through the save dialog, under the record's proposed name.
    // Nothing to save and a failed write are told in a box with that caption.
    static void save_ByDialog(TMainForm& main, QWidget* parent, const QiPu& record,
                              const QString& caption);
};

extern template class TZQChessRecordFiles<TZQChessKind::Chinese>;
extern template class TZQChessRecordFiles<TZQChessKind::International>;
