#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The client's binding of the judging engine library: one territory judgement
// per call, the library loaded from the program folder and unloaded again.
// Point codes in: 1 black, 2 white, 0 empty; owner codes out: 1 black, -1 white,
// 0 nobody; both indexed x * size + y.
class TZQGoOrbitJudge {
public:
    static bool do_DllJudge(const QList<int>& codes, int size, QList<int>& result);
    // The same with the library of another folder.
    static bool do_DllJudgeIn(const QString& folder, const QList<int>& codes, int size,
                              QList<int>& result);
    // The library's 16-bit point of the client's point (x, y).
    static int get_LibraryPoint(int posx, int posy) { return (posy + 1) + 256 * (posx + 1); }
};
