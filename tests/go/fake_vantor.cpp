// A stand-in judging engine for the binding's tests. It logs every call, one a
// line, to the file named by FAKE_VANTOR_LOG, keeps the stones it is given at
// its own coordinates, and answers CalcTerritory with each stone's colour (or
// FAKE_VANTOR_STONE when set) and FAKE_VANTOR_EMPTY on empty points.
#define VANTOR5M_BUILDING
#include "engine/Vantor5M.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
int board_size = 0;
std::vector<int> stones;

void log_Line(const char* format, int a = 0, int b = 0) {
    const char* path = std::getenv("FAKE_VANTOR_LOG");
    if (!path)
        return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, format, a, b);
        std::fputc('\n', f);
        std::fclose(f);
    }
}

int env_Code(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

__attribute__((constructor)) void on_Load() {
    log_Line("load");
}
__attribute__((destructor)) void on_Unload() {
    log_Line("unload");
}
} // namespace

extern "C" {
VANTOR5M_API int NewEvent(int size) {
    log_Line("NewEvent %d", size);
    board_size = size;
    stones.assign(size * size, 0);
    return 1;
}

VANTOR5M_API int SetMove(int point, int colour, int* capturedCount, VantorXY* capturedPoints) {
    log_Line("SetMove %d %d", point, colour);
    const int x = point & 0xFF;
    const int y = (point >> 8) & 0xFF;
    if (x >= 1 && y >= 1 && x <= board_size && y <= board_size)
        stones[(y - 1) * board_size + (x - 1)] = colour;
    *capturedCount = 0;
    capturedPoints[0] = 0;
    return 1;
}

VANTOR5M_API int CalcTerritory(int* codes) {
    log_Line("CalcTerritory");
    const int stoneCode = env_Code("FAKE_VANTOR_STONE", -1);
    const int emptyCode = env_Code("FAKE_VANTOR_EMPTY", 0);
    for (int i = 0; i < board_size * board_size; ++i)
        codes[i] = stones[i] == 0 ? emptyCode : (stoneCode >= 0 ? stoneCode : stones[i]);
    return 1;
}

VANTOR5M_API int UnMove(int*, VantorXY*) {
    return log_Line("UnMove"), 0;
}
VANTOR5M_API int DeleteStone(int) {
    return log_Line("DeleteStone"), 1;
}
#ifndef FAKE_VANTOR_WITHOUT_CANGO
VANTOR5M_API int CanGo(int, int) {
    return log_Line("CanGo"), 1;
}
#endif
VANTOR5M_API int SetLevel(unsigned int) {
    return log_Line("SetLevel"), 1;
}
VANTOR5M_API int EndEvent(void) {
    return log_Line("EndEvent"), 1;
}
}
