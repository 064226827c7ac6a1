/*
 * Answers GTP commands by calling the engine library. Handle cuts a line into words and takes off
 * an optional numeric id; Run finds the command in one table and calls its handler, whose Reply
 * becomes the response text. The stones live in the library: handlers change them through its
 * calls and read them back from JudgingBoard. The session keeps size, komi, level and the quit
 * flag, and size_ has to match the size last given to NewEvent, because board loops and vertex
 * conversions run on it.
 */
#include "tools/engine-gtp/GtpSession.h"

#include "board/EngineBoard.h"
#include "board/EngineState.h"
#include "commands/EngineHooks.h"
#include "engine/CThinkInterface.h"
#include "engine/LibraryEntries.h"
#include "engine/XY.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <sstream>

namespace gtp {

namespace {

namespace lib = vantor::library;
using vantor::XY;

constexpr std::string_view kColumns = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
constexpr int kLibraryColour1 = 1;  // black
// Above the 361 points of a 19 by 19 board, the largest BoardSize admits, so a list naming each
// taken point once fits.
constexpr int kMaxCaptures = 400;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<int> ParseColour(const std::string& text) {
    const std::string c = Lower(text);
    if (c == "b" || c == "black")
        return 1;
    if (c == "w" || c == "white")
        return 2;
    return std::nullopt;
}

// Accepts a text only if the number fills it: an empty text, "12a", "+5" and a value too large for
// int all fail. "-3" passes, so callers check the range themselves.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end)
        return std::nullopt;
    return value;
}

int LibraryPoint(const Vertex& v) { return v.pass ? 0 : XY::At(v.x, v.y).value; }

std::string VertexOfPoint(uint16_t value, int size) {
    const XY p(value);
    if (p.IsPass() || p.IsNone() || !p.IsOnBoard())
        return "pass";
    return FormatVertex(p.x(), p.y(), size);
}

// The command line without comments and control characters, split at blanks.
std::vector<std::string> Words(const std::string& line) {
    std::string clean;
    for (char c : line) {
        if (c == '#')
            break;
        const auto u = static_cast<unsigned char>(c);
        // Control characters become blanks instead of vanishing, so a tab still parts two words
        // and a carriage return at the line's end disappears in the split.
        clean.push_back(u < 32 || u == 127 ? ' ' : c);
    }
    std::istringstream in(clean);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The engine's colour at a library point: 0 empty, else the library colour.
int EngineColourAt(XY p) {
    const uint8_t value = engine::eng.board[vantor::CThinkInterface::ToEngineIndex(p)];
    if (!engine::IsChainValue(value))
        return 0;
    // The engine numbers the two colours the other way round: 3 - 1 = 2 and 3 - 2 = 1.
    return 3 - engine::ChainColour(value);
}

// Codes lie row by row from the top left: on a 9 by 9 board, point (3, 2) is index 1 * 9 + 2 = 11.
int CodeAt(const std::vector<int>& codes, XY p) {
    return codes[static_cast<std::size_t>((p.y() - 1) * vantor::BoardGeometry::size + (p.x() - 1))];
}

// The stones of the chain at a point, found by their colour on the board.
std::vector<XY> ChainAt(const vantor::CJudgeBoard& board, XY start) {
    const int colour = board.At(start);
    std::vector<XY> chain{start};
    // The list is its own work queue: stones appended here are visited later in the same loop. It
    // runs on an index because push_back may move the storage.
    for (std::size_t k = 0; k < chain.size(); ++k)
        for (int direction = 0; direction < 4; ++direction) {
            const XY next = chain[k].Neighbour(direction);
            if (next.IsOnBoard() && board.At(next) == colour &&
                std::find(chain.begin(), chain.end(), next) == chain.end())
                chain.push_back(next);
        }
    return chain;
}

// A stone's verdict as GTP's final_status_list names them.
enum class StoneStatus { None, Alive, Dead, Seki };

// The library gives a taken stone its taker's code; a kept or marked stone
// counts for its own side.
StoneStatus StatusOfCode(int code, int stone) {
    // A white stone (2) is dead on code 1, since 3 - 2 = 1; code 0 or its own colour leaves it
    // alive. Seki is not decided here but laid over by MarkSeki.
    if (stone != 1 && stone != 2)
        return StoneStatus::None;
    return code == 3 - stone ? StoneStatus::Dead : StoneStatus::Alive;
}

// Living chains in seki: a living chain of each colour beside one point that
// nobody owns, each with two liberties or fewer, so neither side can fill the
// point without being taken.
void MarkSeki(const std::vector<int>& codes, std::vector<StoneStatus>& statuses) {
    vantor::CJudgeBoard board = vantor::library::JudgingBoard();
    const int size = vantor::BoardGeometry::size;
    auto statusAt = [&](XY p) -> StoneStatus& {
        return statuses[static_cast<std::size_t>((p.y() - 1) * size + (p.x() - 1))];
    };
    for (int y = 1; y <= size; ++y)
        for (int x = 1; x <= size; ++x) {
            const XY p = XY::At(x, y);
            if (board.At(p) != 0 || CodeAt(codes, p) != 0)
                continue;
            std::array<std::vector<XY>, 3> shortOfLiberties;
            for (int direction = 0; direction < 4; ++direction) {
                const XY next = p.Neighbour(direction);
                // The board test has to come first, as statusAt would compute a wrong index for a
                // neighbour off the edge. Dead chains do not count, while ones already marked Seki
                // still do, so one chain can serve several shared points.
                if (!next.IsOnBoard() || statusAt(next) == StoneStatus::Dead || board.At(next) == 0)
                    continue;
                if (board.CountLiberties(next) <= 2) {
                    const std::vector<XY> chain = ChainAt(board, next);
                    auto& side = shortOfLiberties[static_cast<std::size_t>(board.At(next))];
                    side.insert(side.end(), chain.begin(), chain.end());
                }
            }
            if (shortOfLiberties[1].empty() || shortOfLiberties[2].empty())
                continue;
            for (const auto& side : {shortOfLiberties[1], shortOfLiberties[2]})
                for (const XY stone : side)
                    statusAt(stone) = StoneStatus::Seki;
        }
}

} // namespace

std::optional<Vertex> ParseVertex(const std::string& text, int size) {
    const std::string v = Lower(text);
    if (v == "pass")
        return Vertex{0, 0, true};
    if (v.size() < 2 || v.size() > 3)
        return std::nullopt;
    const auto column = kColumns.find(static_cast<char>(std::toupper(static_cast<unsigned char>(v[0]))));
    const std::optional<int> row = ParseInt(v.substr(1));
    // The npos test comes before the cast, which would turn npos into -1 and slip past the
    // comparison with size.
    if (column == std::string_view::npos || !row || static_cast<int>(column) >= size || *row < 1 ||
        *row > size)
        return std::nullopt;
    // GTP counts rows from the bottom, the library from the top: "D4" on 19 lines is x = 3 + 1 =
    // 4, y = 20 - 4 = 16.
    return Vertex{static_cast<int>(column) + 1, size + 1 - *row, false};
}

// Reverses ParseVertex: x 4, y 16 on 19 lines gives back "D4". Coordinates off the board give
// "pass" instead of an error.
std::string FormatVertex(int x, int y, int size) {
    if (x < 1 || y < 1 || x > size || y > size || size > static_cast<int>(kColumns.size()))
        return "pass";
    return std::string(1, kColumns[static_cast<std::size_t>(x - 1)]) + std::to_string(size + 1 - y);
}

GtpSession::GtpSession() { lib::NewEvent(size_); }

std::string GtpSession::Handle(const std::string& line) {
    std::vector<std::string> words = Words(line);
    // A blank or comment-only line gets no response at all, not even an empty "=".
    if (words.empty())
        return {};
    std::string id;
    // GTP allows a number before the command and wants it back: "7 name" yields "=7 zqgtp", and a
    // lone "7" yields "?7 empty command".
    if (ParseInt(words.front())) {
        id = words.front();
        words.erase(words.begin());
    }
    Reply reply;
    if (words.empty())
        reply = {false, "empty command"};
    else
        reply = Run(Lower(words.front()), Arguments(words.begin() + 1, words.end()));
    std::string out = (reply.ok ? "=" : "?") + id;
    if (!reply.text.empty())
        out += " " + reply.text;
    return out + "\n\n";
}

const std::vector<GtpSession::Command>& GtpSession::Commands() {
    using S = GtpSession;
    using A = const Arguments&;
    // Built on the first call and shared by all sessions; its order is also the order
    // list_commands prints. The lambdas capture nothing, which lets them convert to the plain
    // function pointer in Command.
    static const std::vector<Command> table = {
        {"protocol_version", [](S&, A) { return Reply{true, "2"}; }},
        {"name", [](S&, A) { return Reply{true, "zqgtp"}; }},
        {"version", [](S&, A) { return Reply{true, "1.0"}; }},
        {"known_command", [](S&, A args) { return Reply{true, args.size() == 1 && Find(args[0]) ? "true" : "false"}; }},
        {"list_commands", [](S&, A) { return ListCommands(); }},
        {"boardsize", [](S& s, A args) { return s.BoardSize(args); }},
        {"clear_board", [](S& s, A) { return s.ClearBoard(); }},
        {"komi", [](S& s, A args) { return s.Komi(args); }},
        {"play", [](S& s, A args) { return s.Play(args); }},
        {"genmove", [](S& s, A args) { return s.GenerateMove(args, true); }},
        {"reg_genmove", [](S& s, A args) { return s.GenerateMove(args, false); }},
        {"undo", [](S& s, A) { return s.Undo(); }},
        {"list_stones", [](S& s, A args) { return s.ListStones(args); }},
        {"final_status_list", [](S& s, A args) { return s.FinalStatusList(args); }},
        {"showboard", [](S& s, A) { return s.ShowBoard(); }},
        {"quit", [](S& s, A) { s.quit_ = true; return Reply{}; }},
        {"zq_level", [](S& s, A args) { return s.Level(args); }},
        {"zq_clock", [](S& s, A args) { return s.Clock(args); }},
        {"zq_check", [](S& s, A) { return s.CheckBoards(); }},
    };
    return table;
}

const GtpSession::Command* GtpSession::Find(const std::string& name) {
    for (const Command& command : Commands())
        if (name == command.name)
            return &command;
    return nullptr;
}

GtpSession::Reply GtpSession::ListCommands() {
    std::string all;
    // Newlines go between names only; a trailing one would add a blank line, which ends a GTP
    // response early.
    for (const Command& command : Commands())
        all += (all.empty() ? "" : "\n") + std::string(command.name);
    return {true, all};
}

GtpSession::Reply GtpSession::Run(const std::string& name, const Arguments& args) {
    const Command* command = Find(name);
    return command ? command->run(*this, args) : Reply{false, "unknown command"};
}

GtpSession::Reply GtpSession::BoardSize(const Arguments& args) {
    const std::optional<int> size = args.size() == 1 ? ParseInt(args[0]) : std::nullopt;
    if (!size || (*size != 9 && *size != 13 && *size != 19))
        return {false, "unacceptable size"};
    // Set only after the check, so a refused size leaves the running game as it was; ClearBoard
    // then passes it to the library.
    size_ = *size;
    return ClearBoard();
}

GtpSession::Reply GtpSession::ClearBoard() {
    lib::NewEvent(size_);
    // A level chosen with zq_level is given again after NewEvent, so it carries over to the new
    // game; -1 means none was chosen.
    if (level_ >= 0)
        lib::SetLevel(static_cast<unsigned>(level_));
    return {};
}

GtpSession::Reply GtpSession::Komi(const Arguments& args) {
    if (args.size() != 1)
        return {false, "syntax error"};
    char* end = nullptr;
    const double value = std::strtod(args[0].c_str(), &end);
    // strtod stops at the first character it cannot use: end at the start means no number,
    // anything left over, as in "6.5x", a malformed one.
    if (end == args[0].c_str() || *end != '\0')
        return {false, "syntax error"};
    komi_ = value;
    return {};
}

GtpSession::Reply GtpSession::Play(const Arguments& args) {
    const std::optional<int> colour = args.size() == 2 ? ParseColour(args[0]) : std::nullopt;
    const std::optional<Vertex> vertex = args.size() == 2 ? ParseVertex(args[1], size_) : std::nullopt;
    if (!colour || !vertex)
        return {false, "syntax error"};
    const int point = LibraryPoint(*vertex);
    // A pass has no point to test, so it skips CanGo and goes straight to SetMove.
    if (!vertex->pass && lib::CanGo(point, *colour) != 1)
        return {false, "illegal move"};
    int count = 0;
    std::array<uint16_t, kMaxCaptures> captured{};
    if (lib::SetMove(point, *colour, &count, captured.data()) != 1)
        return {false, "illegal move"};
    return {};
}

GtpSession::Reply GtpSession::GenerateMove(const Arguments& args, bool play) {
    const std::optional<int> colour = args.size() == 1 ? ParseColour(args[0]) : std::nullopt;
    if (!colour)
        return {false, "syntax error"};
    uint16_t point = 0;
    // genmove goes through ThinkMove, reg_genmove through GetSuggestion, since GTP wants the
    // latter to leave the board unchanged.
    if (play) {
        int count = 0;
        std::array<uint16_t, kMaxCaptures> captured{};
        if (lib::ThinkMove(*colour, &point, &count, captured.data()) != 1)
            return {false, "cannot generate a move"};
    } else if (lib::GetSuggestion(*colour, &point) != 1) {
        return {false, "cannot generate a move"};
    }
    return {true, VertexOfPoint(point, size_)};
}

GtpSession::Reply GtpSession::Undo() {
    int count = 0;
    std::array<uint16_t, kMaxCaptures> captured{};
    if (lib::UnMove(&count, captured.data()) != 1)
        return {false, "cannot undo"};
    return {};
}

GtpSession::Reply GtpSession::ListStones(const Arguments& args) {
    const std::optional<int> colour = args.size() == 1 ? ParseColour(args[0]) : std::nullopt;
    if (!colour)
        return {false, "syntax error"};
    // The scan runs from the top row down, left to right; a colour without stones gives an empty
    // text, which Handle prints as a bare "=".
    std::string list;
    const vantor::CJudgeBoard& board = lib::JudgingBoard();
    for (int y = 1; y <= size_; ++y)
        for (int x = 1; x <= size_; ++x)
            if (board.At(XY::At(x, y)) == *colour)
                list += (list.empty() ? "" : " ") + FormatVertex(x, y, size_);
    return {true, list};
}

GtpSession::Reply GtpSession::FinalStatusList(const Arguments& args) {
    const std::string status = args.size() == 1 ? Lower(args[0]) : std::string();
    if (status != "dead" && status != "alive" && status != "seki")
        return {false, "syntax error"};
    std::vector<int> codes(static_cast<std::size_t>(size_ * size_));
    if (lib::CalcTerritory(codes.data()) != 1)
        return {false, "cannot judge"};
    const vantor::CJudgeBoard& board = lib::JudgingBoard();
    std::vector<StoneStatus> statuses(codes.size());
    for (int y = 1; y <= size_; ++y)
        for (int x = 1; x <= size_; ++x) {
            const auto k = static_cast<std::size_t>((y - 1) * size_ + (x - 1));
            statuses[k] = StatusOfCode(codes[k], board.At(XY::At(x, y)));
        }
    // Runs after all stones have a status, since it skips dead neighbours; it overwrites Alive
    // with Seki, so a seki stone is listed under seki and not under alive.
    MarkSeki(codes, statuses);
    const StoneStatus wanted = status == "dead" ? StoneStatus::Dead
                               : status == "seki" ? StoneStatus::Seki
                                                  : StoneStatus::Alive;
    std::string list;
    for (int y = 1; y <= size_; ++y)
        for (int x = 1; x <= size_; ++x)
            if (statuses[static_cast<std::size_t>((y - 1) * size_ + (x - 1))] == wanted)
                list += (list.empty() ? "" : " ") + FormatVertex(x, y, size_);
    return {true, list};
}

GtpSession::Reply GtpSession::ShowBoard() const {
    static constexpr char kStones[] = ".XO";
    const vantor::CJudgeBoard& board = lib::JudgingBoard();
    std::string text;
    for (int y = 1; y <= size_; ++y) {
        // Labels fill three columns, "9  " or "19 ", to line up with the three blanks before the
        // column letters. The leading newline puts the first row below the "=".
        text += "\n" + std::to_string(size_ + 1 - y) + (size_ + 1 - y < 10 ? "  " : " ");
        for (int x = 1; x <= size_; ++x) {
            const int cell = board.At(XY::At(x, y));
            text += kStones[cell >= 0 && cell <= 2 ? cell : 0];
            text += ' ';
        }
    }
    text += "\n   ";
    for (int x = 1; x <= size_; ++x)
        text += std::string(1, kColumns[static_cast<std::size_t>(x - 1)]) + " ";
    std::ostringstream komi;
    komi << komi_;
    return {true, text + "\nkomi " + komi.str()};
}

GtpSession::Reply GtpSession::Level(const Arguments& args) {
    const std::optional<int> level = args.size() == 1 ? ParseInt(args[0]) : std::nullopt;
    // The sign is tested before the cast, which would turn -1 into a huge unsigned level; the
    // upper bound is left to SetLevel. level_ changes only when the library agrees.
    if (!level || *level < 0 || lib::SetLevel(static_cast<unsigned>(*level)) != 1)
        return {false, "level must be 0 to 4"};
    level_ = *level;
    return {};
}

GtpSession::Reply GtpSession::Clock(const Arguments& args) {
    const std::optional<int> seconds = args.empty() ? 0 : ParseInt(args[0]);
    const std::optional<int> milliseconds = args.size() < 2 ? 0 : ParseInt(args[1]);
    if (args.size() > 2 || !seconds || !milliseconds || *seconds < 0 || *seconds > 59 ||
        *milliseconds < 0 || *milliseconds > 999)
        return {false, "clock must be seconds 0-59 and milliseconds 0-999"};
    // Static, so the hook can read it without a capture and it outlives the session. The hook
    // returns the same reading until the next zq_clock replaces it.
    static engine::ClockReading fixed;
    fixed = {*seconds, *milliseconds};
    engine::engineHooks.clock = [] { return fixed; };
    return {};
}

// Compares the library's judging board with the engine's own, point by point. Differences do not
// fail the command: the reply is "= differ Q16 D4", points in scan order, or "= agree".
GtpSession::Reply GtpSession::CheckBoards() const {
    const vantor::CJudgeBoard& board = lib::JudgingBoard();
    std::string differ;
    for (int y = 1; y <= size_; ++y)
        for (int x = 1; x <= size_; ++x) {
            const XY p = XY::At(x, y);
            if (board.At(p) != EngineColourAt(p))
                differ += " " + FormatVertex(x, y, size_);
        }
    return {true, differ.empty() ? "agree" : "differ" + differ};
}

} // namespace gtp
