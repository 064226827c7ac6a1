/*
 * Runs a chess engine in lockstep over one text stream: a request is written as a line, then lines
 * are read until the awaited answer turns up. The constructor completes the start-up exchange, so
 * set_Position can follow at once, and perft and in_Check then ask about the position set last.
 * Lines that a query does not recognise are dropped, and a failed start or a silent engine throws.
 */
#pragma once

// Test and bench support: one UCI engine process spoken to over pipes.

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QStringList>

#include <cstdint>
#include <stdexcept>

namespace chesstest {

class ChessEngine {
public:
    // Starts the named engine (searched in PATH and /usr/games); throws when
    // it is missing, since the set-up installs it.
    explicit ChessEngine(const QString& program, const QString& variant = {}) {
        QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            path = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/games")});
        if (path.isEmpty())
            throw std::runtime_error("chess engine not installed: " + program.toStdString());
        proc.start(path, {});
        if (!proc.waitForStarted(10000))
            throw std::runtime_error("chess engine does not start: " + program.toStdString());
        send(QStringLiteral("uci"));
        wait_For(QStringLiteral("uciok"));
        // The option goes out before isready, so the readyok awaited below also confirms that the
        // variant has been taken in.
        if (!variant.isEmpty())
            send(QStringLiteral("setoption name UCI_Variant value ") + variant);
        send(QStringLiteral("isready"));
        wait_For(QStringLiteral("readyok"));
    }
    ~ChessEngine() {
        send(QStringLiteral("quit"));
        // The engine gets three seconds to leave by itself before it is killed; the last wait lets
        // QProcess collect the ended process.
        if (!proc.waitForFinished(3000))
            proc.kill();
        proc.waitForFinished(1000);
    }

    void set_Position(const QString& fen, const QStringList& moves = {}) {
        QString cmd = QStringLiteral("position fen ") + fen;
        if (!moves.isEmpty())
            cmd += QStringLiteral(" moves ") + moves.join(u' ');
        send(cmd);
    }

    struct PerftResult {
        std::uint64_t nodes = 0;
        QStringList moves; // the root moves
    };

    PerftResult perft(int depth) {
        send(QStringLiteral("go perft ") + QString::number(depth));
        PerftResult r;
        for (;;) {
            const QString line = read_Line();
            if (line.startsWith(QLatin1String("Nodes searched:"))) {
                r.nodes = line.mid(15).trimmed().toULongLong();
                return r;
            }
            // Root lines read "a2a4: 20".
            const int colon = line.indexOf(u':');
            // The colon stands at 4 for a2a4, at 5 for a7a8q and at 6 for a10b10; a space before
            // it means the line is no move.
            if (colon >= 4 && colon <= 6 && !line.left(colon).contains(u' '))
                r.moves << line.left(colon);
        }
    }

    // Whether the side to move is in check, from the engine's board display.
    bool in_Check() {
        send(QStringLiteral("d"));
        for (;;) {
            const QString line = read_Line();
            // The engine lists the checking pieces after the word, so an empty rest means no
            // check.
            if (line.startsWith(QLatin1String("Checkers:")))
                return !line.mid(9).trimmed().isEmpty();
        }
    }

private:
    void send(const QString& line) {
        proc.write((line + u'\n').toUtf8());
        proc.waitForBytesWritten(5000);
    }
    QString read_Line() {
        // Output can arrive in pieces, so waiting goes on until a whole line is there; each wait
        // may last a minute.
        while (!proc.canReadLine()) {
            if (!proc.waitForReadyRead(60000))
                throw std::runtime_error("chess engine stopped answering");
        }
        return QString::fromUtf8(proc.readLine()).trimmed();
    }
    void wait_For(const QString& word) {
        while (read_Line() != word) {
        }
    }

    QProcess proc;
};

} // namespace chesstest
