/*
 * Judges who owns each point of a Go position by handing the stones to an engine library that is
 * loaded for that single call. The arguments are checked first, then the library is loaded, its
 * exports are bound, the stones are replayed and the owner codes are translated. The caller's
 * result list is written only at the very end, so a false return leaves it as it was.
 */
#include "go/CZQGoOrbitJudge.h"

#include "engine/Vantor5M.h"
#include "platform/library/SharedLibrary.h"
#include "platform/programfiles/ProgramFiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <vector>

namespace {
constexpr int MaxBoardLines = 255; // a coordinate travels in one byte

// The pointers lead into the loaded library, so they may be called only while its SharedLibrary
// object still holds it.
struct EngineExports {
    VantorNewEventFn NewEvent = nullptr;
    VantorSetMoveFn SetMove = nullptr;
    VantorUnMoveFn UnMove = nullptr;
    VantorDeleteStoneFn DeleteStone = nullptr;
    VantorCanGoFn CanGo = nullptr;
    VantorSetLevelFn SetLevel = nullptr;
    VantorEndEventFn EndEvent = nullptr;
    VantorCalcTerritoryFn CalcTerritory = nullptr;
};

template <typename Fn>
bool bind_Export(const platform::SharedLibrary& library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(library.symbol(name));
    return fn != nullptr;
}

// Every export is bound before the first call, so a partial library is never used.
bool bind_Exports(const platform::SharedLibrary& library, EngineExports& e) {
    return bind_Export(library, "NewEvent", e.NewEvent) &&
           bind_Export(library, "SetMove", e.SetMove) && bind_Export(library, "UnMove", e.UnMove) &&
           bind_Export(library, "DeleteStone", e.DeleteStone) &&
           bind_Export(library, "CanGo", e.CanGo) && bind_Export(library, "SetLevel", e.SetLevel) &&
           bind_Export(library, "EndEvent", e.EndEvent) &&
           bind_Export(library, "CalcTerritory", e.CalcTerritory);
}

// The engine's 2 becomes -1 and its 3 becomes 0; other values pass through, so black's 1 stays 1.
int to_OwnerCode(int libraryCode) {
    switch (libraryCode) {
    case 3:
        return 0;
    case 2:
        return -1;
    default:
        return libraryCode;
    }
}

// Replays the position row by row and reads the owners back. The library's
// first coordinate is the client's y, so its row-major answer lands in the
// client's x * size + y order.
std::vector<int> judge_Position(const EngineExports& e, const QList<int>& codes, int size) {
    const int points = size * size;
    e.NewEvent(size);
    std::vector<VantorXY> captured(points);
    int capturedCount = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // With size 19, the stone at x = 3, y = 2 is read from index 3 * 19 + 2 = 59 and goes
            // to the library as 3 + 256 * 4 = 1027.
            const int code = codes[x * size + y];
            if (code != 0)
                e.SetMove(TZQGoOrbitJudge::get_LibraryPoint(x, y), code, &capturedCount,
                          captured.data());
        }
    std::vector<int> owners(points, 0);
    e.CalcTerritory(owners.data());
    return owners;
}
} // namespace

bool TZQGoOrbitJudge::do_DllJudge(const QList<int>& codes, int size, QList<int>& result) {
    return do_DllJudgeIn(QCoreApplication::applicationDirPath(), codes, size, result);
}

bool TZQGoOrbitJudge::do_DllJudgeIn(const QString& folder, const QList<int>& codes, int size,
                                    QList<int>& result) {
    // The range test comes before the products, which therefore stay at or below 65025. The caller
    // must size result beforehand, because it is filled by index and not grown here.
    if (size < 1 || size > MaxBoardLines || codes.size() != size * size ||
        result.size() != size * size)
        return false;
    const QString name = platform::ProgramFiles::linuxName(QStringLiteral("Vantor5M.dll"));
    platform::SharedLibrary library;
    if (!library.load(QDir(folder).absoluteFilePath(name)))
        return false;
    EngineExports exports;
    if (!bind_Exports(library, exports))
        return false; // unloaded with the library object
    const std::vector<int> owners = judge_Position(exports, codes, size);
    // The owners already sit in a vector of our own, and nothing calls through exports after this
    // point.
    library.unload();
    for (int k = 0; k < size * size; ++k)
        result[k] = to_OwnerCode(owners[k]);
    return true;
}
