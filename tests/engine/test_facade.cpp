/*
 * Checks the facade's pure conversions, points to engine indices and owner values to verdicts, and
 * its early refusal of a play at no point. The point cases set the size code in the shared engine
 * state first, because both directions of the mapping read the board size from there.
 */
#include "board/EngineState.h"
#include "engine/CThinkInterface.h"

#include <gtest/gtest.h>

namespace {

using vantor::CThinkInterface;
using vantor::XY;

TEST(Facade, PointsMapOntoTheCentredFrame) {
    struct {
        uint8_t sizeCode;
        int x, y;
        uint16_t index;
    } const cases[] = {{4, 1, 1, 106}, {4, 9, 9, 274}, {6, 1, 1, 64}, {6, 13, 13, 316},
                       {9, 19, 19, 379}, {9, 1, 1, 1}};
    // A diagonal step adds 21 and smaller boards sit in the middle of the 19 frame: on 9x9, point
    // 1,1 is frame point 6,6, so 1 + 5 * 21 = 106.
    for (const auto& c : cases) {
        engine::eng.header.sizeCode = c.sizeCode;
        const XY p = XY::At(c.x, c.y);
        EXPECT_EQ(CThinkInterface::ToEngineIndex(p), c.index) << c.x << "," << c.y;
        EXPECT_EQ(CThinkInterface::FromEngineIndex(c.index), p) << c.index;
    }
    EXPECT_EQ(CThinkInterface::ToEngineIndex(XY()), 0);
    EXPECT_EQ(CThinkInterface::FromEngineIndex(0), XY());
}

// The numbering crosses over: owner 2 gives colour 1 and owner 1 gives colour 2.
TEST(Facade, OwnerValuesBecomeVerdicts) {
    EXPECT_EQ(CThinkInterface::VerdictOfOwner(2), CThinkInterface::kVerdictColour1);
    EXPECT_EQ(CThinkInterface::VerdictOfOwner(1), CThinkInterface::kVerdictColour2);
    EXPECT_EQ(CThinkInterface::VerdictOfOwner(0x81), CThinkInterface::kVerdictMarked);
    EXPECT_EQ(CThinkInterface::VerdictOfOwner(0x82), CThinkInterface::kVerdictMarked);
    EXPECT_EQ(CThinkInterface::VerdictOfOwner(0), 0);
    EXPECT_EQ(CThinkInterface::VerdictOfOwner(3), 0);
}

TEST(Facade, PlayOfNoPointLeavesTheEngineAlone) {
    CThinkInterface facade;
    // An arbitrary value that shows whether the refused play wrote to the engine.
    engine::eng.chosenPoint = 77;
    EXPECT_EQ(facade.Play(0x7F7F, 1), 0);
    EXPECT_EQ(engine::eng.chosenPoint, 77);
}

} // namespace
