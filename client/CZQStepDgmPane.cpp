/*
 * Shows the notes on a record's diagrams, one move at a time, on an HTML pane and hands the id of
 * a clicked diagram to the owner. set_Diagrams files the diagrams by move index and show_Step
 * builds the page for one index. That index stays in Now_StIdx, under which the click check and
 * get_Diagram look up ids. Each page load is followed by hook_Page, which sets the font and the
 * click handling again.
 */
#include "client/CZQStepDgmPane.h"

#include "client/CMainForm.h"
#include "client/CZQRoomChatPane.h"
#include "platform/htmlpane/HtmlPane.h"
#include "shell/CZQGoUtils.h"

namespace {

const QString StepDgmCarrier = QStringLiteral("hd_scdgmpt");
const QString StepDgmEvent = QStringLiteral("hd_scdgevent");

} // namespace

TZQStepDgmPane::TZQStepDgmPane(platform::HtmlPane& pane, const TMainForm& main, int chesstype)
    : WB_GMVaryMsg(pane), m_main(main), m_chessType(chesstype) {}

TZQStepDgmPane::~TZQStepDgmPane() {
    // The pane may outlive the sink it holds.
    WB_GMVaryMsg.setElementClickHandler(StepDgmEvent, nullptr);
}

void TZQStepDgmPane::set_Diagrams(const QList<ZQMornaSmcDgm_Info>& diagrams) {
    ScmDgm_BOC.del_AllDgm();
    for (const ZQMornaSmcDgm_Info& diagram : diagrams)
        ScmDgm_BOC.add_SmcDgm(diagram.sdgm_stdidx, diagram);
    Now_StIdx = -1;
}

void TZQStepDgmPane::clear() {
    ScmDgm_BOC.del_AllDgm();
    // Index 0 counts as shown on the empty page, so show_Step(0) right after this changes nothing;
    // after set_Diagrams, which leaves -1, it builds the page.
    Now_StIdx = 0;
    WB_GMVaryMsg.loadPage(TZQGoUtils::get_HtmlPageString());
    hook_Page();
}

bool TZQStepDgmPane::show_Step(int stidx) {
    if (stidx < 0 || stidx == Now_StIdx)
        return false;
    Now_StIdx = stidx;
    const TZQGoHtmlTexts texts(*m_main.LANG_DIC);
    WB_GMVaryMsg.loadPage(TZQGoUtils::get_HtmlPageString_Boc(
        texts, m_chessType, stidx, ScmDgm_BOC.get_dgmlist(stidx), false));
    hook_Page();
    return true;
}

void TZQStepDgmPane::hook_Page() {
    // The page loads at once: what a finished load does follows here.
    TZQRoomChatPane::apply_WebFont(WB_GMVaryMsg, m_main);
    // Only the ids of the shown move's diagrams come back from a click.
    WB_GMVaryMsg.setValueCheck(StepDgmCarrier, [this](const QString& id) {
        return ScmDgm_BOC.get_SmcDgm(Now_StIdx, id).sdgm_id == id;
    });
    WB_GMVaryMsg.setElementClickHandler(
        StepDgmEvent, Hook_WBGmVaryInfo.HookEventHandler([this](TDHTMLEvent*) {
            if (OnOpenDgm)
                OnOpenDgm(WB_GMVaryMsg.elementValue(StepDgmCarrier));
        }));
}

ZQMornaSmcDgm_Info TZQStepDgmPane::get_Diagram(const QString& scmid) const {
    ZQMornaSmcDgm_Info diagram = ScmDgm_BOC.get_SmcDgm(Now_StIdx, scmid);
    // The lookup's result counts only when it carries the id asked for; otherwise a default record
    // goes back.
    if (diagram.sdgm_id != scmid)
        return {};
    return diagram;
}
