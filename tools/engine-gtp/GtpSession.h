// One GTP conversation with the judging engine: each command line in, one
// response out. The engine is reached through the library's own entries, the
// hidden think and suggestion entries included; no file is ever opened.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gtp {

// A board point as GTP names it: column letter without I, row counted from the
// bottom. x and y count from 1, y from the top row as the library does.
struct Vertex {
    int x = 0;
    int y = 0;
    bool pass = false;
};

std::optional<Vertex> ParseVertex(const std::string& text, int size);
std::string FormatVertex(int x, int y, int size);

class GtpSession {
public:
    GtpSession();

    // The full response to one input line ("= ...\n\n" or "? ...\n\n"); empty
    // for a line that holds no command.
    std::string Handle(const std::string& line);
    bool QuitRequested() const { return quit_; }

private:
    struct Reply {
        bool ok = true;
        std::string text;
    };
    using Arguments = std::vector<std::string>;
    struct Command {
        const char* name;
        Reply (*run)(GtpSession&, const Arguments&);
    };
    static const std::vector<Command>& Commands();
    static const Command* Find(const std::string& name);
    static Reply ListCommands();

    Reply Run(const std::string& command, const Arguments& args);
    Reply BoardSize(const Arguments& args);
    Reply ClearBoard();
    Reply Komi(const Arguments& args);
    Reply Play(const Arguments& args);
    Reply GenerateMove(const Arguments& args, bool play);
    Reply Undo();
    Reply ListStones(const Arguments& args);
    Reply FinalStatusList(const Arguments& args);
    Reply ShowBoard() const;
    Reply Level(const Arguments& args);
    Reply Clock(const Arguments& args);
    Reply CheckBoards() const;

    int size_ = 19;
    double komi_ = 0;
    int level_ = -1;  // the library's level; -1 the engine's default
    bool quit_ = false;
};

} // namespace gtp
