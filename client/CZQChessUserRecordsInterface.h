#pragma once

#include <QtCore/QString>

// What the main window asks of a chess game's user record list (USICHS_QPDLG,
// USCCHS_QPDLG): the first page of one user's records, asked through the
// game's bean, which shows the list when the page arrives.
class TZQChessUserRecordsInterface {
public:
    virtual ~TZQChessUserRecordsInterface() = default;
    virtual void ask_UserRecords(const QString& usid, const QString& usnick) = 0;
};
