/*
 * Replays a game record to its last position and formats a territory judgement of it.
 * read_SgfPosition fills the Position, the caller has it judged, and format_Judgement sets the
 * owners against the stones. Both lists run column by column, x * size + y, with x and y counted
 * from 0.
 */
#include "tools/judge/JudgePosition.h"

#include "go/CZQGoBoard.h"
#include "go/CZQGoSGFInfo.h"

#include <QtCore/QStringList>

namespace judge {
namespace {
constexpr int MaxGtpSize = 25; // the widest board a GTP vertex can name
constexpr char GtpColumns[] = "ABCDEFGHJKLMNOPQRSTUVWXYZ";

// Turns a stone colour into an owner code. Everything but black gives -1, so an empty point must
// be sorted out first.
int owner_Of(int colour) {
    return colour == GoColorBlack ? 1 : -1;
}
} // namespace

bool read_SgfPosition(const QString& path, Position& position, QString& error) {
    TZQGoSGFInfo record;
    if (record.loadFromFile(path) != 1) {
        error = QStringLiteral("cannot read %1 as a game record").arg(path);
        return false;
    }
    const int size = record.game_road > 0 ? record.game_road : 19;
    if (size > MaxGtpSize) {
        error = QStringLiteral("board of %1 lines is too large").arg(size);
        return false;
    }
    TZQGoBoard board(size);
    for (const TZQGoStone& s : record.add_stones)
        if (s.is_OnBoard(size))
            board.add_Stone(s.pos_x, s.pos_y, s.st_color);
    for (qsizetype k = 0; k < record.stone_id.size(); ++k) {
        const TZQGoStone& move = record.stone_id[k];
        // A move off the board is played as a pass; it still counts in the move number of a later
        // refusal.
        if (!move.is_OnBoard(size)) {
            board.pass_One(move.st_color);
            continue;
        }
        // A refused move shows as a negative x in the first returned point. position is filled
        // only after the loop, so a failure leaves it untouched.
        if (board.set_Stone(move.pos_x, move.pos_y, move.st_color).first().x() < 0) {
            error = QStringLiteral("move %1 at %2 is refused")
                        .arg(k + 1)
                        .arg(gtp_Vertex(move.pos_x, move.pos_y, size));
            return false;
        }
    }
    position.size = size;
    position.codes = QList<int>(size * size, 0);
    for (const TZQGoStone& s : board.get_NowBoardStones())
        if (board.is_OnBoard(s.pos_x, s.pos_y) &&
            (s.st_color == GoColorBlack || s.st_color == GoColorWhite))
            position.codes[board.get_Index(s.pos_x, s.pos_y)] = s.st_color;
    return true;
}

QString gtp_Vertex(int x, int y, int size) {
    if (x < 0 || y < 0 || x >= size || y >= size || size > MaxGtpSize)
        return QStringLiteral("pass");
    // y counts from 0 at the top: (3, 15) on 19 lines gives "D4", as 19 - 15 = 4.
    return QLatin1Char(GtpColumns[x]) + QString::number(size - y);
}

QString format_Judgement(const Position& position, const QList<int>& owners) {
    const int size = position.size;
    QString out;
    int black = 0, white = 0, nobody = 0;
    QStringList dead;
    for (int y = 0; y < size; ++y) {
        QStringList row;
        for (int x = 0; x < size; ++x) {
            const int k = x * size + y;
            const int owner = owners[k];
            row << QStringLiteral("%1").arg(owner, 2);
            (owner > 0 ? black : owner < 0 ? white : nobody)++;
            const int stone = position.codes[k];
            // A black stone (1) is dead where the owner is -1; on ground nobody owns it is not
            // listed.
            if (stone != 0 && owner == -owner_Of(stone))
                dead << gtp_Vertex(x, y, size);
        }
        out += row.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    out += QStringLiteral("black %1 white %2 nobody %3\n").arg(black).arg(white).arg(nobody);
    out += QStringLiteral("dead");
    for (const QString& v : dead)
        out += QLatin1Char(' ') + v;
    out += QLatin1Char('\n');
    return out;
}

} // namespace judge
