#pragma once

#include <QtCore/QList>

// The choice of the update server from the best echo time of each server.
class TZQGoUpServerChoice {
public:
    // The time of a server without a usable answer.
    static constexpr int NoAnswer = 10000;
    // How much faster another server must be than the first one to win over it.
    static constexpr int FirstServerMargin = 0;

    // The entry after a reported echo time: a non-zero time below it replaces it.
    static int take_Time(int entry, int reported);
    // The index of the chosen server: the fastest, the earlier on equal times,
    // and the first when no other is faster. 0 for an empty list.
    static int choose(const QList<int>& times);
};
