/*
 * Keeps a game record as a tree of lines and moves a position through it. Entry 0 of a new line is
 * the root marker, and position is the index of the entry played next; side and moveNumber
 * describe the next move, and Step works them out again from the last move before it. Most
 * searches go through IndexBack and IndexAhead, which start from position. A child line reads its
 * parent's current entry, so the parent must stand at the entry where the child branches off.
 */
#include "engine/record/CEventMove.h"

#include <algorithm>
#include <stdexcept>

namespace vantor {

namespace {
// Inserting and cutting pass size + 1, which lets the place just past the last entry through.
std::size_t CheckedIndex(int index, std::size_t size) {
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        throw std::out_of_range("record index outside its array");
    return static_cast<std::size_t>(index);
}
} // namespace

void CMark::Add(XY point, STYLE style) {
    points.points.push_back(point);
    styles.push_back(style);
}

CVariation::CVariation(const CVariation& other) { CopyFrom(other); }

CVariation& CVariation::operator=(const CVariation& other) {
    if (this != &other)
        CopyFrom(other);
    return *this;
}

// Defined where CEventMove is complete, since destroying the lines deletes the objects they point
// to.
CVariation::~CVariation() = default;

void CVariation::CopyFrom(const CVariation& other) {
    std::vector<std::unique_ptr<CEventMove>> copies;
    copies.reserve(other.lines.size());
    for (const auto& line : other.lines)
        copies.push_back(std::make_unique<CEventMove>(*line));
    // Replaced once all copies exist, so a copy that throws leaves the old lines intact.
    lines = std::move(copies);
}

void CVariation::Reparent(CEventMove* parent) {
    for (auto& line : lines) {
        line->parent = parent;
        for (LINEMSG& entry : line->entries)
            entry.variations.Reparent(line.get());
    }
}

CEventMove& CVariation::At(int index) const { return *lines[CheckedIndex(index, lines.size())]; }

CEventMove::CEventMove() { AddRoot(); }

CEventMove::CEventMove(CEventMove* parentLine) : parent(parentLine) { AddRoot(); }

CEventMove::CEventMove(const CEventMove& other) { CopyFrom(other); }

CEventMove& CEventMove::operator=(const CEventMove& other) {
    CopyFrom(other);
    return *this;
}

CEventMove::~CEventMove() = default;

void CEventMove::AddRoot() {
    LINEMSG root;
    root.number = LINEMSG::kRootNumber;
    entries.push_back(std::move(root));
    side = 1;
    position = 1;
}

void CEventMove::Reset() {
    side = 1;
    moveNumber = 1;
    parent = nullptr;
    entries.clear();
    currentIndex_ = -1;
    AddRoot();
}

int CEventMove::AppendEntry(const LINEMSG& entry) {
    entries.push_back(entry);
    CVariation& copied = entries.back().variations;
    // Copying a line clears its parent, so the copies have to be tied to this line.
    for (auto& line : copied.lines)
        line->parent = this;
    return Count() - 1;
}

void CEventMove::AppendMove(const LINEMSG& entry) {
    AppendEntry(entry);
    ++position;
    if (entry.IsMove())
        side = 3 - entry.colour;
}

void CEventMove::NewMove(LINEMSG& record, XY point, int colour) {
    record.point = point;
    record.colour = colour != 0 ? colour : side;
    // AppendMove sets the side again from the colour of a move: with side 1 and colour 2, this
    // leaves side 2 and AppendMove then makes it 1.
    side = 3 - side;
    record.number = moveNumber++;
}

// Inserts before the entry played next and leaves position alone, so the new move is the next to
// play. With moves 1, 2, 3 of colours 1, 2, 1 and the first one played, the new move gets number 2
// and colour 2; the old 2 and 3 become 3 and 4 with colours 1 and 2. Setup stones and markers stay
// as they are.
int CEventMove::InsertMove(XY point) {
    const LINEMSG* previous = PreviousMove();
    LINEMSG entry;
    entry.point = point;
    if (previous) {
        entry.colour = 3 - previous->colour;
        entry.number = moveNumber;
    } else {
        entry.colour = Entry(position).colour;
        entry.number = std::max(moveNumber, 0);
    }
    const std::size_t at = CheckedIndex(position, entries.size() + 1);
    const int colour = entry.colour;
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    for (std::size_t i = at + 1; i < entries.size(); ++i) {
        if (entries[i].IsMove()) {
            entries[i].colour = 3 - entries[i].colour;
            ++entries[i].number;
        }
    }
    return colour;
}

void CEventMove::DeleteLast() {
    // Takes the entry played last, not the last of the array; the check comes before position
    // changes, so a throw leaves the line untouched.
    const std::size_t at = CheckedIndex(position - 1, entries.size());
    --position;
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
}

void CEventMove::Truncate() {
    const std::size_t from = CheckedIndex(position, entries.size() + 1);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end());
}

void CEventMove::CopyFrom(const CEventMove& other) {
    if (this == &other)
        return;
    entries = other.entries;
    // Each copied line has already tied its own children, so just the direct children of this line
    // remain to be set.
    for (LINEMSG& entry : entries)
        for (auto& line : entry.variations.lines)
            line->parent = this;
    side = other.side;
    moveNumber = other.moveNumber;
    position = other.position;
    parent = nullptr;
    currentIndex_ = -1;
}

int CEventMove::StartSide() const {
    if (!parent)
        return FirstColour();
    return parent->Entry(parent->position).colour;
}

void CEventMove::GoToStart() {
    position = 1;
    moveNumber = 1;
    side = StartSide();
}

void CEventMove::Step(int count) {
    position += count;
    // Step(-1) from 1 would land on the root and is raised back to 1; an inactive line at -1 is
    // started by Step(1) in the same way.
    if (position == 0)
        position = 1;
    if (const LINEMSG* previous = PreviousMove()) {
        // Setup stones and markers in between do not count: after move 5 of colour 1 come side 2
        // and number 6.
        side = 3 - previous->colour;
        moveNumber = previous->number + 1;
    } else {
        moveNumber = 1;
        side = StartSide();
    }
}

LINEMSG& CEventMove::Entry(int index) { return entries[CheckedIndex(index, entries.size())]; }

const LINEMSG& CEventMove::Entry(int index) const {
    return entries[CheckedIndex(index, entries.size())];
}

LINEMSG* CEventMove::NextEntry() { return position >= Count() ? nullptr : &Entry(position); }

LINEMSG* CEventMove::CurrentQueryResult() {
    return currentIndex_ < 0 || currentIndex_ >= Count() ? nullptr : &entries[currentIndex_];
}

LINEMSG* CEventMove::Found(int index) {
    // A search without a hit stores -1 and so wipes the earlier result too.
    currentIndex_ = index;
    return index < 0 ? nullptr : &entries[static_cast<std::size_t>(index)];
}

template <typename Pred> int CEventMove::IndexBack(Pred matches) const {
    for (int i = position - 1; i >= 1; --i)
        if (matches(Entry(i)))
            return i;
    return -1;
}

template <typename Pred> int CEventMove::IndexAhead(Pred matches) const {
    for (int i = std::max(position, 0); i < Count(); ++i)
        if (matches(entries[static_cast<std::size_t>(i)]))
            return i;
    return -1;
}

namespace {
bool IsMove(const LINEMSG& entry) { return entry.IsMove(); }
bool IsPlaced(const LINEMSG& entry) { return entry.IsPlaced(); }
} // namespace

LINEMSG* CEventMove::PreviousMove() { return Found(IndexBack(IsMove)); }

LINEMSG* CEventMove::NextMove() { return Found(IndexAhead(IsMove)); }

LINEMSG* CEventMove::PreviousStone() { return Found(IndexBack(IsPlaced)); }

LINEMSG* CEventMove::NextStone() { return Found(IndexAhead(IsPlaced)); }

int CEventMove::ColourOfLastAt(XY point) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->point == point)
            return it->colour;
    return 0;
}

int CEventMove::StepsBackTo(XY point) const {
    const int at = IndexBack([point](const LINEMSG& e) { return e.point == point; });
    // With position 5 and a hit at entry 3 the answer is 2, and Step(-2) makes that entry the next
    // one.
    return at < 0 ? -1 : position - at;
}

bool CEventMove::IsSetupSinceLastMove(XY point) const {
    // Going back, the search ends at a move or at an entry on the point, whichever comes first; a
    // move on the point itself therefore gives false.
    const int at = IndexBack([point](const LINEMSG& e) { return e.IsMove() || e.point == point; });
    return at >= 0 && !Entry(at).IsMove();
}

bool CEventMove::HasStoneAhead(XY point) const {
    return IndexAhead([point](const LINEMSG& e) { return e.IsPlaced() && e.point == point; }) >= 0;
}

int CEventMove::NumberOfStoneAt(XY point) const {
    const int at = IndexBack([point](const LINEMSG& e) { return e.IsPlaced() && e.point == point; });
    // A setup stone has number 0 as well, so 0 does not tell it from a point without a stone.
    return at < 0 ? 0 : Entry(at).number;
}

int CEventMove::MaxNumber() const {
    int largest = 0;
    for (const LINEMSG& entry : entries)
        largest = std::max(largest, entry.number);
    return largest;
}

CEventMove* CEventMove::ActiveVariation() const {
    if (position < 0 || position >= Count())
        return nullptr;
    for (const auto& line : entries[position].variations.lines)
        if (line->IsActive())
            return line.get();
    return nullptr;
}

CEventMove& CEventMove::ActiveLine() {
    CEventMove* line = this;
    // Follows the lines that branch at each line's current position; an active line hung on
    // another entry is not reached.
    while (CEventMove* below = line->ActiveVariation())
        line = below;
    return *line;
}

int CEventMove::Depth() const {
    int depth = 0;
    for (const CEventMove* below = ActiveVariation(); below; below = below->ActiveVariation())
        ++depth;
    return depth;
}

CEventMove* CEventMove::NextSibling() const {
    if (!parent)
        return nullptr;
    const auto& lines = parent->Entry(parent->position).variations.lines;
    auto it = std::find_if(lines.begin(), lines.end(), [this](const auto& line) { return line.get() == this; });
    if (it == lines.end() || ++it == lines.end())
        return nullptr;
    return it->get();
}

// There must be an entry at position to branch from, otherwise Entry throws. The new line is
// active at once, as AddRoot sets its position to 1, but ActiveVariation returns the first active
// line, so an earlier active sibling goes before it.
CEventMove& CEventMove::AddVariation(bool start) {
    LINEMSG& at = Entry(position);
    auto line = std::make_unique<CEventMove>(this);
    if (start) {
        line->position = 1;
        line->moveNumber = 1;
        line->side = at.colour;
    }
    at.variations.lines.push_back(std::move(line));
    return *at.variations.lines.back();
}

} // namespace vantor
