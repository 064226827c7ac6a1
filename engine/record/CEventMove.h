// The game-record tree: a line of entries (moves, setup stones, markers), each
// entry with its captures, comment, marks and the variation lines that branch
// off at it. A line owns its entries and, through them, every line below it;
// a line's parent is a plain back pointer that copies set again.
// An index outside an array throws std::out_of_range.
#pragma once

#include "engine/CGroup.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantor {

// How one mark is shown; stored and copied, never interpreted.
struct STYLE {
    std::array<int32_t, 4> values{};
    friend bool operator==(const STYLE&, const STYLE&) = default;
};

struct CMark {
    CGroup points;
    std::vector<STYLE> styles;

    void Add(XY point, STYLE style);
    void Copy(const CMark& other) { *this = other; }
};

class CEventMove;

// The lines that branch off at one entry; it owns them.
class CVariation {
public:
    CVariation() = default;
    // Deep copies; the copies' parent is set by the line that holds the entry.
    CVariation(const CVariation& other);
    CVariation& operator=(const CVariation& other);
    CVariation(CVariation&&) noexcept = default;
    CVariation& operator=(CVariation&&) noexcept = default;
    ~CVariation();

    void DeleteAll() { lines.clear(); }
    void CopyFrom(const CVariation& other);
    // Every line gets the parent, and every line below them its own line.
    void Reparent(CEventMove* parent);

    int Count() const { return static_cast<int>(lines.size()); }
    CEventMove& At(int index) const;

    std::vector<std::unique_ptr<CEventMove>> lines;
};

// One entry of a line. The first four fields are those of ROAD.
struct LINEMSG {
    static constexpr int kRootNumber = -9;

    XY point;
    int colour = 0;
    CGroup captured;
    XY previousKo;
    // Above 0 a move and its number; 0 a setup stone; below 0 a marker.
    int number = 0;
    std::string comment;
    CMark marks;
    CVariation variations;

    bool IsMove() const { return number > 0; }
    bool IsSetup() const { return number == 0; }
    bool IsPlaced() const { return number >= 0; }
};

class CEventMove {
public:
    CEventMove();
    explicit CEventMove(CEventMove* parentLine);
    CEventMove(const CEventMove& other);
    CEventMove& operator=(const CEventMove& other);
    virtual ~CEventMove();

    void AddRoot();
    void Reset();
    int AppendEntry(const LINEMSG& entry);
    void AppendMove(const LINEMSG& entry);
    void NewMove(LINEMSG& record, XY point, int colour);
    int InsertMove(XY point);
    void DeleteLast();
    void Truncate();
    void CopyFrom(const CEventMove& other);

    void GoToStart();
    void Step(int count);

    LINEMSG& Entry(int index);
    const LINEMSG& Entry(int index) const;
    int Count() const { return static_cast<int>(entries.size()); }

    LINEMSG& CurrentEntry() { return Entry(position - 1); }
    LINEMSG* NextEntry();
    const std::string& CurrentComment() const { return Entry(position - 1).comment; }
    // The entry the last of these four queries found, or none.
    LINEMSG* CurrentQueryResult();
    LINEMSG* PreviousMove();
    LINEMSG* NextMove();
    LINEMSG* PreviousStone();
    LINEMSG* NextStone();

    int ColourOfLastAt(XY point) const;
    int StepsBackTo(XY point) const;
    bool IsSetupSinceLastMove(XY point) const;
    bool HasStoneAhead(XY point) const;
    int NumberOfStoneAt(XY point) const;
    int MaxNumber() const;

    bool IsActive() const { return position >= 0; }
    void Deactivate() { position = -1; }
    CEventMove& ActiveLine();
    int Depth() const;
    CEventMove* NextSibling() const;
    CEventMove& AddVariation(bool start);

    std::vector<LINEMSG> entries;
    int side = 1;
    int moveNumber = 1;
    // Not an owner.
    CEventMove* parent = nullptr;
    // The entry played next; entries 1 .. position - 1 are on the board;
    // below 0 the line is inactive.
    int position = -1;

protected:
    // The side a line without a parent starts with.
    virtual int FirstColour() const { return 1; }

private:
    int StartSide() const;
    // The first line below the entry at the position that is active, or none.
    CEventMove* ActiveVariation() const;
    LINEMSG* Found(int index);
    // The last entry from the position back to 1, or the first from the
    // position on, that matches; -1 when none does.
    template <typename Pred> int IndexBack(Pred matches) const;
    template <typename Pred> int IndexAhead(Pred matches) const;
    // Found by the last position query (an index: the array may move).
    int currentIndex_ = -1;
};

} // namespace vantor
