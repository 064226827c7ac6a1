#pragma once

#include <QtCore/QString>

class QWidget;
class TMainForm;
class TZQGoSGFInfo;

// Saving a Go record under a name the user chooses: an empty record is refused
// with a box, otherwise the save dialog opens in the Go record folder.
class TZQGoRecordSaveAsk {
public:
    // boxTitle captions the boxes. The record is copied before the dialog, so
    // its owner may go while the dialog is up.
    static void save(TMainForm& main, const TZQGoSGFInfo& record, QWidget* parent,
                     const QString& boxTitle);
};
