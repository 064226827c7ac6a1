// Our SGF writer's files as an independent parser (@sabaki/sgf on node) reads them.
#include "go/CZQGoSGFInfo.h"
#include "tests/go/SabakiSgf.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {
// Builds an SGF point from the column letter and then the row letter, counted from 'a', so (3, 15)
// becomes "dp". There is no range check: the calls below test the board first, since -1 would give
// the character before 'a'.
QString point_Text(int x, int y) {
    return QString(QChar(u'a' + x)) + QChar(u'a' + y);
}

// A missing property turns into an empty list, so comparing with an empty list also checks that
// the property was not written.
QStringList values_Of(const QJsonObject& root, const char* name) {
    QStringList out;
    for (const QJsonValue& v : root.value(QLatin1String(name)).toArray())
        out.append(v.toString());
    return out;
}

// Joins up to eight pieces, mixing characters that have a meaning in SGF with plain ones. The
// result can be empty, and the test then expects the property with one empty value.
QString random_Text(std::mt19937& rng) {
    static const QString pieces[] = {"]",  "\\", ";", "(", ")", "[",  ":",
                                     "黑", "a",  "Z", " ", "9", "\\]"};
    // Both ends of the range are inclusive, hence the -1 on the number of pieces.
    std::uniform_int_distribution<int> count(0, 8), pick(0, std::size(pieces) - 1);
    QString out;
    for (int n = count(rng); n > 0; --n)
        out += pieces[pick(rng)];
    return out;
}
} // namespace

TEST(GoSabakiCrossCheck, WrittenRecordsParseToTheSameMovesAndProperties) {
    QTemporaryDir dir;
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 rng(seed);
        // Seeds 1 and 3 use a 19-line board, seeds 2 and 4 a 9-line one.
        const int size = seed % 2 ? 19 : 9;
        std::uniform_int_distribution<int> coord(-1, size); // off-board points included
        TZQGoSGFInfo record;
        record.initial_sgf();
        record.game_road = size;
        for (QString* text : {&record.game_name, &record.game_black, &record.game_white,
                              &record.game_result, &record.game_bgmode, &record.game_location})
            *text = random_Text(rng);
        record.game_hate = static_cast<int>(seed);
        // Braces evaluate their items from left to right, so x is drawn before y and a seed keeps
        // giving the same stones.
        for (int i = 0; i < 6; ++i)
            record.add_stones.append(
                TZQGoStone{coord(rng), coord(rng), i % 2 ? GoColorWhite : GoColorBlack});
        // The labels ']' and '\' have to be escaped inside the LB value.
        for (const char16_t c : {u'A', u']', u'\\', u'7'})
            record.add_marks.append(Stone_Mark{coord(rng), coord(rng), QChar(c), 0});
        for (int i = 0; i < 40; ++i)
            record.stone_id.append(
                TZQGoStone{coord(rng), coord(rng), i % 2 ? GoColorWhite : GoColorBlack});

        const QString path = dir.filePath(QStringLiteral("r%1.sgf").arg(seed));
        ASSERT_TRUE(record.saveToPath(path));
        const QJsonObject parsed = parse_WithSabaki(path);
        // Stop here on an empty object, as the lookups below would then only yield empty lists.
        ASSERT_FALSE(parsed.isEmpty());
        const QJsonObject root = parsed.value("root").toObject();

        EXPECT_EQ(values_Of(root, "SZ"), QStringList{QString::number(size)});
        EXPECT_EQ(values_Of(root, "HA"), QStringList{QString::number(seed)});
        EXPECT_EQ(values_Of(root, "GN"), QStringList{record.game_name});
        EXPECT_EQ(values_Of(root, "PB"), QStringList{record.game_black});
        EXPECT_EQ(values_Of(root, "PW"), QStringList{record.game_white});
        EXPECT_EQ(values_Of(root, "RE"), QStringList{record.game_result});
        EXPECT_EQ(values_Of(root, "KM"), QStringList{record.game_bgmode});
        EXPECT_EQ(values_Of(root, "PC"), QStringList{record.game_location});

        const auto on_Board = [size](int x, int y) {
            return x >= 0 && y >= 0 && x < size && y < size;
        };
        // Off-board stones and labels are left out of the expected lists. The rest keep their
        // order and duplicates, because list comparison depends on both.
        QStringList black, white, labels;
        for (const TZQGoStone& s : record.add_stones)
            if (on_Board(s.pos_x, s.pos_y))
                (s.st_color == GoColorBlack ? black : white).append(point_Text(s.pos_x, s.pos_y));
        for (const Stone_Mark& m : record.add_marks)
            if (on_Board(m.x, m.y))
                labels.append(point_Text(m.x, m.y) + ':' + m.adchr);
        EXPECT_EQ(values_Of(root, "AB"), black);
        EXPECT_EQ(values_Of(root, "AW"), white);
        EXPECT_EQ(values_Of(root, "LB"), labels);

        const QJsonArray moves = parsed.value("moves").toArray();
        // Off-board moves must still be written, so the counts agree. The loop below relies on
        // this to index stone_id.
        ASSERT_EQ(moves.size(), record.stone_id.size());
        for (int i = 0; i < moves.size(); ++i) {
            const TZQGoStone& m = record.stone_id[i];
            // An off-board move such as (-1, 5) is expected as the pass "tt".
            const QString expected =
                on_Board(m.pos_x, m.pos_y) ? point_Text(m.pos_x, m.pos_y) : "tt";
            // A parsed move is a pair: the colour letter, then the point.
            EXPECT_EQ(moves[i].toArray()[0].toString(), m.st_color == GoColorBlack ? "B" : "W");
            EXPECT_EQ(moves[i].toArray()[1].toString(), expected) << "move " << i;
        }

        // And our reader reads its own file back to the same record.
        TZQGoSGFInfo back;
        ASSERT_EQ(back.loadFromFile(path), 1);
        EXPECT_EQ(back.game_black, record.game_black);
        EXPECT_EQ(back.stone_id.size(), record.stone_id.size());
    }
}
