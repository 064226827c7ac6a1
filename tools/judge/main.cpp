// Judges the territory of the last position of an SGF record with the engine
// library, loaded and fed as the client does, and prints the owner codes.
#include "go/CZQGoOrbitJudge.h"
#include "tools/judge/JudgePosition.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <cstdio>

namespace {
int fail(const QString& text) {
    std::fprintf(stderr, "zqjudge: %s\n", qPrintable(text));
    return 2;
}

// A folder, or the library file itself, whose folder is then used.
QString library_Folder(const QString& given) {
    const QFileInfo info(given);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Prints the territory owner of every point of a game's last position."));
    parser.addHelpOption();
    const QCommandLineOption library(
        QStringList{QStringLiteral("l"), QStringLiteral("library")},
        QStringLiteral("Folder of the engine library, or the library file (default: the "
                       "program's folder)."),
        QStringLiteral("path"));
    parser.addOption(library);
    parser.addPositionalArgument(QStringLiteral("record"), QStringLiteral("SGF file"));
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("give exactly one SGF file"));

    judge::Position position;
    QString error;
    if (!judge::read_SgfPosition(parser.positionalArguments().first(), position, error))
        return fail(error);
    const QString folder = parser.isSet(library) ? library_Folder(parser.value(library))
                                                 : QCoreApplication::applicationDirPath();
    QList<int> owners(position.size * position.size, 0);
    if (!TZQGoOrbitJudge::do_DllJudgeIn(folder, position.codes, position.size, owners))
        return fail(QStringLiteral("the engine library in %1 cannot be used").arg(folder));
    std::fputs(qPrintable(judge::format_Judgement(position, owners)), stdout);
    return 0;
}
