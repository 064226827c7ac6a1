// zqgtp: the judging engine's move generator as a GTP program on standard
// input and output, for any GTP front end or referee.
#include "tools/engine-gtp/GtpSession.h"

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kLineLimit = 4096;

// One input line; false at the end of input. A longer line is read to its end
// and comes back marked too long, so that it changes nothing.
bool ReadLine(std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    int c = 0;
    while ((c = std::getchar()) != EOF && c != '\n') {
        if (line.size() < kLineLimit)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
    return c != EOF || !line.empty();
}

} // namespace

int main() {
    gtp::GtpSession session;
    std::string line;
    bool tooLong = false;
    while (!session.QuitRequested() && ReadLine(line, tooLong)) {
        const std::string response = tooLong ? "? line too long\n\n" : session.Handle(line);
        std::fputs(response.c_str(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
