#pragma once

#include "chess/CZQChessTrsBean.h"
#include "client/CMainForm.h"

// The chess bean of one game that the record lists and the review room send through.
template <TZQChessKind Kind> TZQChessTrsBean<Kind>* chessRecord_Bean(TMainForm& main) {
    if constexpr (Kind == TZQChessKind::International)
        return dynamic_cast<TZQChessTrsBean<Kind>*>(&main.get_IChsTrsBean());
    else
        return dynamic_cast<TZQChessTrsBean<Kind>*>(&main.get_CChsTrsBean());
}
