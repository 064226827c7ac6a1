/*
 * Keeps dialogs by id in QPointers; del_Dlg frees one later through the event loop, while
 * del_AllDlg, which the destructor calls, deletes at once.
 */
#include "client/CZQDlgListMng.h"

TZQDlgListMng::~TZQDlgListMng() {
    del_AllDlg();
}

int TZQDlgListMng::add_Dlg(QWidget* dlg) {
    const int id = fm_id++;
    Dlg_ListMap[id] = dlg;
    return id;
}

void TZQDlgListMng::del_Dlg(int dlgid) {
    const auto found = Dlg_ListMap.find(dlgid);
    if (found == Dlg_ListMap.end())
        return;
    // The dialog may still be inside its own close handling.
    if (QWidget* dlg = found->second.data())
        dlg->deleteLater();
    Dlg_ListMap.erase(found);
    if (Dlg_ListMap.empty())
        fm_id = 0;
}

void TZQDlgListMng::del_AllDlg() {
    // A dialog destroyed elsewhere has left a null pointer, and deleting null does nothing.
    for (auto& [id, dlg] : Dlg_ListMap)
        delete dlg.data();
    Dlg_ListMap.clear();
}

QWidget* TZQDlgListMng::get_Dlg(int dlgid) const {
    const auto found = Dlg_ListMap.find(dlgid);
    return found == Dlg_ListMap.end() ? nullptr : found->second.data();
}
