/*
 * Runs gnugo as a child process and exchanges GTP text with it over its standard input and output.
 * The constructor starts it and sets up an empty board with komi 0; after that, commands go
 * through send, which blocks until the answer is complete, or through ask, which also fails the
 * test on an error answer. The running flag guards both: once a start or an answer fails, send
 * returns false at once. vertex and point convert between our coordinates and GTP's.
 */
#pragma once

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

// GNU Go over GTP. Our point (x, y) is the GTP vertex of column x and row size - y,
// which is also where SGF puts the letters of (x, y).
class GtpEngine {
public:
    static QString find_Program() {
        QString path = QStandardPaths::findExecutable(QStringLiteral("gnugo"));
        // The first search covers PATH alone, which may leave out /usr/games.
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(QStringLiteral("gnugo"), {"/usr/games"});
        return path;
    }

    GtpEngine(int size, const QStringList& options = {}) : board_size(size) {
        const QString program = find_Program();
        if (program.isEmpty()) {
            ADD_FAILURE() << "gnugo is not installed (tools/packages.txt installs it)";
            return;
        }
        process.start(program, QStringList{"--mode", "gtp"} + options);
        running = process.waitForStarted(10000);
        EXPECT_TRUE(running) << "gnugo did not start";
        if (running) {
            ask(QStringLiteral("boardsize %1").arg(size));
            ask(QStringLiteral("clear_board"));
            ask(QStringLiteral("komi 0"));
        }
    }
    ~GtpEngine() {
        if (running) {
            process.write("quit\n");
            process.waitForFinished(5000);
        }
    }

    bool is_Running() const { return running; }

    // Sends a command; false with the error text on a "?" answer.
    bool send(const QString& command, QString* answer = nullptr) {
        if (!running)
            return false;
        process.write(command.toUtf8() + '\n');
        QByteArray reply;
        // A GTP answer ends with an empty line and may arrive in pieces, so reading goes on until
        // both newlines are in.
        while (!reply.endsWith("\n\n")) {
            if (!process.waitForReadyRead(60000)) {
                ADD_FAILURE() << "gnugo gave no answer to " << command.toStdString();
                running = false;
                return false;
            }
            reply += process.readAllStandardOutput();
        }
        const QString text = QString::fromUtf8(reply).trimmed();
        if (answer)
            *answer = text.mid(1).trimmed();
        return text.startsWith(QLatin1Char('='));
    }
    QString ask(const QString& command) {
        QString answer;
        EXPECT_TRUE(send(command, &answer))
            << command.toStdString() << ": " << answer.toStdString();
        return answer;
    }

    QString vertex(int x, int y) const {
        if (x < 0 || y < 0)
            return QStringLiteral("pass");
        // GTP skips the letter I, so x = 8 gives J; on size 19, (3, 3) gives D16. x must stay
        // below 19, the length of the table.
        return QString(QLatin1Char("ABCDEFGHJKLMNOPQRST"[x])) + QString::number(board_size - y);
    }
    // (-1, -1) for a pass.
    QPoint point(const QString& vertex) const {
        const QString v = vertex.trimmed().toUpper();
        if (v == QLatin1String("PASS") || v.isEmpty())
            return QPoint(-1, -1);
        const int x = QByteArray("ABCDEFGHJKLMNOPQRST").indexOf(v[0].toLatin1());
        return QPoint(x, board_size - v.mid(1).toInt());
    }
    // Repeated vertices collapse into one, and a pass enters the set as (-1, -1).
    QSet<QPoint> points(const QString& vertices) const {
        QSet<QPoint> out;
        for (const QString& v : vertices.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            out.insert(point(v));
        return out;
    }
    static const char* colour_Name(int colour) { return colour == 1 ? "black" : "white"; }

private:
    QProcess process;
    int board_size;
    bool running = false;
};
