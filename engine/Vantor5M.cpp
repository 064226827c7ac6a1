// The eight exports of the judging engine library.
#include "engine/Vantor5M.h"

#include "engine/LibraryEntries.h"

namespace lib = vantor::library;

extern "C" {

int NewEvent(int size) { return lib::NewEvent(size); }

int SetMove(int point, int colour, int* capturedCount, VantorXY* capturedPoints) {
    return lib::SetMove(point, colour, capturedCount, capturedPoints);
}

int UnMove(int* capturedCount, VantorXY* capturedPoints) {
    return lib::UnMove(capturedCount, capturedPoints);
}

int DeleteStone(int point) { return lib::DeleteStone(point); }

int CanGo(int point, int colour) { return lib::CanGo(point, colour); }

int SetLevel(unsigned int level) { return lib::SetLevel(level); }

int EndEvent(void) { return lib::EndEvent(); }

int CalcTerritory(int* codes) { return lib::CalcTerritory(codes); }

} // extern "C"
