// The moves of a corpus game, read from its SGF record, for the engine tests that
// replay games.
#pragma once

#include "board/EngineState.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace engine_test {

// Engine colour and frame point of every move; 0 for a pass.
inline std::vector<std::pair<uint8_t, int>> SgfMoves(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string record = text.str();
    std::vector<std::pair<uint8_t, int>> moves;
    const std::regex move(R"(;\s*([BW])\[([a-s]{2})?\])");
    for (auto it = std::sregex_iterator(record.begin(), record.end(), move);
         it != std::sregex_iterator(); ++it) {
        const std::string at = (*it)[2];
        const uint8_t colour = (*it)[1] == "B" ? 2 : 1;
        moves.emplace_back(colour,
                           at.empty() ? 0 : engine::PointIndex(at[0] - 'a' + 1, at[1] - 'a' + 1));
    }
    return moves;
}

inline std::string CorpusGame(const char* name) {
    return std::string(ZQ_ENGINE_CORPUS_DIR) + "/" + name;
}

} // namespace engine_test
