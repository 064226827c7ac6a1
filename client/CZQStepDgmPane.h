#pragma once

#include "protocol/CZQMornaLogicDef.h"
#include "shell/CDHTMLEvent.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class TMainForm;
namespace platform {
class HtmlPane;
}

// The diagrams of a record by move index on an HTML pane, for any game: the
// pane shows the notes of the diagrams of one move, and a click on a
// diagram's link hands its id to the owner, checked against that move's
// diagrams. The pane is the owner's child and outlives nothing here.
class TZQStepDgmPane {
public:
    TZQStepDgmPane(platform::HtmlPane& pane, const TMainForm& main, int chesstype);
    ~TZQStepDgmPane();
    TZQStepDgmPane(const TZQStepDgmPane&) = delete;
    TZQStepDgmPane& operator=(const TZQStepDgmPane&) = delete;

    // The diagrams of a newly loaded record; the next show_Step shows its move
    // even at the same index.
    void set_Diagrams(const QList<ZQMornaSmcDgm_Info>& diagrams);
    // The empty page, no diagrams.
    void clear();
    // The diagrams of move stidx; a negative index or the shown one changes nothing.
    bool show_Step(int stidx);
    int get_NowStIdx() const { return Now_StIdx; }
    // The diagram of the shown move with that id; an empty id field when there is none.
    ZQMornaSmcDgm_Info get_Diagram(const QString& scmid) const;
    const TZQmcDgmBocListMng& get_Diagrams() const { return ScmDgm_BOC; }

    // A diagram link was clicked: the diagram's id.
    std::function<void(const QString& scmid)> OnOpenDgm;

private:
    void hook_Page();

    platform::HtmlPane& WB_GMVaryMsg;
    const TMainForm& m_main;
    int m_chessType;
    TZQmcDgmBocListMng ScmDgm_BOC;
    TDHTMLEvent Hook_WBGmVaryInfo;
    int Now_StIdx = 0;
};
