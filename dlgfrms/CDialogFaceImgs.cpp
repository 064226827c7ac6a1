/*
 * Lets the user pick a face picture from a small popup with a list of groups on the left and an
 * HTML page of pictures on the right. Choosing a group builds its page and the set of ids it
 * shows; a click on the page is read back as an id, checked against that set, kept in sel_img and
 * closes the popup with mrOk.
 */
#include "dlgfrms/CDialogFaceImgs.h"

#include "controls/NamedWidget.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGoResourceMIX.h"
#include "shell/CZQGoUtils.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>

#include <algorithm>

TDialogFaceImgs::TDialogFaceImgs(const TZQGoResourceMIX& res, const QFont& normFont,
                                 const QString& programFolder)
    : TKPopupWndBase(nullptr), m_res(res), img_dir(programFolder + QStringLiteral("other/faces/")) {
    setObjectName(QStringLiteral("TDialogFaceImgs"));
    setMinimumSize(320, 176);
    setMaximumSize(320, 180);
    resize(320, 176);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    LstBox_ImgTypes = named(new QListWidget(this), "LstBox_ImgTypes");
    LstBox_ImgTypes->setFont(normFont);
    WB_Faces = named(new platform::HtmlPane(this), "WB_Faces");
    WB_Faces->setFixedWidth(209);
    // No context menu and no reload on the page.
    WB_Faces->setContextMenuPolicy(Qt::NoContextMenu);
    WB_Faces->setValueCheck(QStringLiteral("hd_pmt"),
                            [this](const QString& id) { return m_shownIds.contains(id); });
    layout->addWidget(LstBox_ImgTypes, 1);
    layout->addWidget(WB_Faces);
    // Row heights come from the list's font, so the font has to be set before this.
    ini_FaceNames();
    connect(LstBox_ImgTypes, &QListWidget::itemClicked, this, [this] { LstBox_ImgTypesClick(); });
    if (LstBox_ImgTypes->count() > 0) {
        LstBox_ImgTypes->setCurrentRow(0);
        // Selecting a row from code does not emit itemClicked, so the first group is recorded and
        // loaded by hand.
        ori_index = 0;
        to_NavigateFaces(0);
    }
}

void TDialogFaceImgs::ini_FaceNames() {
    const int itemHeight = QFontMetrics(LstBox_ImgTypes->font()).height() + 5;
    for (const QString& name : m_res.face_names) {
        auto* item = new QListWidgetItem(name, LstBox_ImgTypes);
        item->setSizeHint(QSize(0, itemHeight));
    }
}

int TDialogFaceImgs::to_Show(QWidget* wnd) {
    return ShowModalAt(wnd, 320, 176, false);
}

void TDialogFaceImgs::LstBox_ImgTypesClick() {
    const int row = LstBox_ImgTypes->currentRow();
    // Clicking the group already shown does not load its page again.
    if (row < 0 || row == ori_index)
        return;
    ori_index = row;
    to_NavigateFaces(row);
}

void TDialogFaceImgs::to_NavigateFaces(int fcindx) {
    if (fcindx < 0 || fcindx >= m_res.face_counts.size())
        return;
    const int count = std::clamp(m_res.face_counts[fcindx], 0, PageRows * PageColumns);
    // Each group has its own run of ids: group 2 starts at FirstFaceId + 2 * GroupIdStep.
    const int first = FirstFaceId + GroupIdStep * fcindx;
    // The set is renewed before the page loads, so the value check on hd_pmt already goes by the
    // new ids.
    m_shownIds.clear();
    for (int i = 0; i < count; ++i)
        m_shownIds.insert(QString::number(first + i));
    WB_Faces->loadPage(
        TZQGoUtils::get_HtmlPageFacesString(img_dir, count, first, PageRows, PageColumns));
    WB_FacesDocumentComplete();
}

void TDialogFaceImgs::WB_FacesDocumentComplete() {
    WB_Faces->setElementClickHandler(QStringLiteral("hd_event"),
                                     Hook_WBFaces.HookEventHandler(
                                         [this](TDHTMLEvent*) { Hook_WBFaceEvent(); }));
}

void TDialogFaceImgs::Hook_WBFaceEvent() {
    const QString id = WB_Faces->elementValue(QStringLiteral("hd_pmt"));
    // An id that is not on the current page leaves the popup open and sel_img unchanged.
    if (!m_shownIds.contains(id))
        return;
    sel_img = id;
    set_ModalResult(mrOk);
}
