#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <map>

// The open short-message dialogs by id. The registry owns them; a dialog asks
// for its removal from its close handler and is freed once that has finished.
// Ids count up from 0 and start again at 0 once the registry is empty.
class TZQDlgListMng {
public:
    TZQDlgListMng() = default;
    ~TZQDlgListMng();
    TZQDlgListMng(const TZQDlgListMng&) = delete;
    TZQDlgListMng& operator=(const TZQDlgListMng&) = delete;

    // Takes the dialog and answers its id.
    int add_Dlg(QWidget* dlg);
    void del_Dlg(int dlgid);
    void del_AllDlg();
    QWidget* get_Dlg(int dlgid) const;
    int count() const { return int(Dlg_ListMap.size()); }

private:
    int fm_id = 0;
    std::map<int, QPointer<QWidget>> Dlg_ListMap;
};
