#pragma once

#include "dlgfrms/PopupWndBase.h"
#include "shell/CDHTMLEvent.h"

#include <QtCore/QSet>
#include <QtCore/QString>

class QFont;
class QListWidget;
class TZQGoResourceMIX;

namespace platform {
class HtmlPane;
}

// The face picker of every chat input: the face groups of the resource pack and
// a page of a group's faces; a click on a face ends it with the face's id.
class TDialogFaceImgs : public TKPopupWndBase {
public:
    static constexpr int FirstFaceId = 1100;
    static constexpr int GroupIdStep = 100;
    static constexpr int PageRows = 4;
    static constexpr int PageColumns = 6;

    // programFolder ends with "/"; the pictures lie in its "other/faces/".
    TDialogFaceImgs(const TZQGoResourceMIX& res, const QFont& normFont,
                    const QString& programFolder);

    // Shows the picker beside the control: 1 with a face picked (sel_img), else 2.
    int to_Show(QWidget* wnd);
    void to_NavigateFaces(int fcindx);
    const QString& get_SelImg() const { return sel_img; }
    int get_OriIndex() const { return ori_index; }

    QListWidget* LstBox_ImgTypes = nullptr;
    platform::HtmlPane* WB_Faces = nullptr;

private:
    void ini_FaceNames();
    void LstBox_ImgTypesClick();
    void WB_FacesDocumentComplete();
    void Hook_WBFaceEvent();

    const TZQGoResourceMIX& m_res;
    TDHTMLEvent Hook_WBFaces;
    QString img_dir;
    int ori_index = -1;
    QString sel_img;
    // The ids the page shows: only these may come back from it.
    QSet<QString> m_shownIds;
};
