/* The judging engine's exported interface: the one definition of its ABI, used
   by the library and by the client's binding alike. Plain C, no Qt. */
#ifndef VANTOR5M_H
#define VANTOR5M_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A point: x (column, 1..size) in the low byte, y (row, 1..size) in the high
   byte; 0 is a pass. Point arguments travel in the low 16 bits of an int. */
typedef uint16_t VantorXY;

#if defined(VANTOR5M_BUILDING)
#define VANTOR5M_API __attribute__((visibility("default")))
#else
#define VANTOR5M_API
#endif

/* Every export returns 1 when done and 0 when refused or there was nothing to do. */
VANTOR5M_API int NewEvent(int size);
VANTOR5M_API int SetMove(int point, int colour, int* capturedCount, VantorXY* capturedPoints);
VANTOR5M_API int UnMove(int* capturedCount, VantorXY* capturedPoints);
VANTOR5M_API int DeleteStone(int point);
VANTOR5M_API int CanGo(int point, int colour);
VANTOR5M_API int SetLevel(unsigned int level);
VANTOR5M_API int EndEvent(void);
/* codes: size * size ints, indexed (y - 1) * size + (x - 1); 0 nobody's,
   1 colour 1's, 2 colour 2's, 3 a stone the engine marks. */
VANTOR5M_API int CalcTerritory(int* codes);

typedef int (*VantorNewEventFn)(int);
typedef int (*VantorSetMoveFn)(int, int, int*, VantorXY*);
typedef int (*VantorUnMoveFn)(int*, VantorXY*);
typedef int (*VantorDeleteStoneFn)(int);
typedef int (*VantorCanGoFn)(int, int);
typedef int (*VantorSetLevelFn)(unsigned int);
typedef int (*VantorEndEventFn)(void);
typedef int (*VantorCalcTerritoryFn)(int*);

#ifdef __cplusplus
}
#endif

#endif
