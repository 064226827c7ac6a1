#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The last position of a Go record and the report of one territory judgement
// of it, as the judge command line prints it.
namespace judge {

struct Position {
    int size = 0;
    QList<int> codes; // x * size + y: 0 empty, 1 black, 2 white
};

// Setup stones, then every move of the main line with captures; false with a
// reason when the file cannot be read or a move is refused.
bool read_SgfPosition(const QString& path, Position& position, QString& error);

// GTP vertex of point (x, y): column letter without I, row counted from the bottom.
QString gtp_Vertex(int x, int y, int size);

// One line per board row (y), one code per point (x): 1 black, -1 white, 0 nobody;
// then the point counts and the stones standing on ground of the other colour.
QString format_Judgement(const Position& position, const QList<int>& owners);

} // namespace judge
