// Operations on point lists (a CGroup: points and a colour) that the record and
// information classes share. Points handed to a board must lie on it; others
// throw std::out_of_range.
#pragma once

#include "engine/CGroup.h"
#include "engine/CJudgeBoard.h"
#include "engine/record/CEventMove.h"

namespace vantor {

bool XYListHolds(const CGroup& list, XY point);
void XYListCopyFrom(CGroup& list, const CGroup& other);
void XYListKeepCommon(CGroup& list, const CGroup& other);
int XYListCountCommon(const CGroup& list, const CGroup& other);
int XYListRemove(CGroup& list, XY point);
void XYListAppendAll(CGroup& list, const CGroup& other);
// Appends each empty orthogonal neighbour of the list's points once.
void XYListAddLiberties(CGroup& list, const CJudgeBoard& board);
int XYListCollectAdjacentTo(const CGroup& list, XY point, CGroup& out);
int XYListCountAdjacentTo(const CGroup& list, XY point);
bool XYListIsAdjacentTo(const CGroup& list, XY point);
bool XYListIsAdjacentToList(const CGroup& list, const CGroup& other);
// Moves the first point of other, then every point of other connected to the
// list by adjacency, into the list; the list takes other's colour.
void XYListTakeConnected(CGroup& list, CGroup& other);
int XYListMinDistanceTo(const CGroup& list, XY point);
int XYListMinDistanceToList(const CGroup& list, const CGroup& other);
int XYListFillPoints(const CGroup& list, CJudgeBoard& board, int value);
// The point of entry 1 of every line with more than its root.
void FirstMovesOfVariations(const CVariation& variations, CGroup& out);

// Throws std::out_of_range for a point off the board.
void RequireOnBoard(XY point);

} // namespace vantor
