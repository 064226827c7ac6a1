// A whole game record: its main line, the first colour and the game information.
#pragma once

#include "engine/record/CEventMove.h"
#include "engine/record/GameInfo.h"

namespace vantor {

class EVENT : public CEventMove {
public:
    EVENT() = default;

    // Destroys every entry and resets the information with the computer defaults.
    void Reset();
    // The first colour of a line: its first move's, else the colour after the
    // last setup stone, else 1. It becomes the record's first colour.
    int FirstColourFromLine(const CEventMove& line);
    int MoverKindCode();
    int ToMoveKindCode();

    int firstColour = 1;
    GameInfo info;

protected:
    int FirstColour() const override { return firstColour; }
};

} // namespace vantor
