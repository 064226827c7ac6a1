/*
 * Keeps each server's lowest non-zero echo time and picks the lowest entry; on equal times such as
 * 30 and 30, index 0 stays.
 */
#include "updater/CZQGoUpServerChoice.h"

int TZQGoUpServerChoice::take_Time(int entry, int reported) {
    return reported != 0 && reported < entry ? reported : entry;
}

int TZQGoUpServerChoice::choose(const QList<int>& times) {
    int chosen = 0;
    for (int j = 1; j < times.size(); ++j) {
        const int bar = chosen == 0 ? times[0] - FirstServerMargin : times[chosen];
        if (times[j] < bar)
            chosen = j;
    }
    return chosen;
}
