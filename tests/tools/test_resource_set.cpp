#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

namespace {

// Every file below `root` by relative path, with a digest of its bytes.
QMap<QString, QByteArray> digests(const QString& root) {
    QMap<QString, QByteArray> result;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            result.insert(QDir(root).relativeFilePath(path),
                          QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return result;
}

QString textTables() {
    return qEnvironmentVariable("ZQ_SOURCE_DIR") + QStringLiteral("/tools/resgen/texts");
}

struct GeneratorRun {
    int exitCode = -1;
    QString errors;
};

GeneratorRun runGenerator(const QStringList& args) {
    QProcess tool;
    tool.start(QStringLiteral(ZQ_RESGEN), args);
    GeneratorRun run;
    if (tool.waitForFinished(120000) && tool.exitStatus() == QProcess::NormalExit)
        run.exitCode = tool.exitCode();
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

bool generate(const QString& folder) {
    return runGenerator({textTables(), folder}).exitCode == 0;
}

QByteArray textTable(const char* name) {
    QFile file(textTables() + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A copy of the text tables in which the table `name` reads `text`.
bool copyTables(const QString& folder, const char* name, const QByteArray& text) {
    const QDir source(textTables());
    for (const QString& table : source.entryList(QDir::Files))
        if (!QFile::copy(source.filePath(table), folder + QLatin1Char('/') + table))
            return false;
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

TEST(ResourceSetGenerator, WritesTheSameSetEveryTime) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(generate(first.path()));
    ASSERT_TRUE(generate(second.path()));
    const auto a = digests(first.path());
    EXPECT_EQ(a, digests(second.path()));
    for (const char* lib : {"ZQGOA", "ZQGOB", "ZQGOBN", "ZQMGP", "ZQGOC", "ZQGOD", "VAZUZ", "ZQGOF",
                            "ZQGOK", "ZQGOP", "ZQGOS", "ZQCCS", "ZQICS"})
        EXPECT_TRUE(a.contains(QStringLiteral("%1/%1.rc").arg(lib))) << lib;
}

TEST(ResourceSetGenerator, RefusesAFolderItCannotWrite) {
    EXPECT_EQ(runGenerator({textTables(), QStringLiteral("/proc/no-such-folder")}).exitCode, 1);
    EXPECT_EQ(runGenerator({}).exitCode, 2);
    QTemporaryDir out;
    EXPECT_EQ(runGenerator({QStringLiteral("/no/such/texts"), out.path()}).exitCode, 1);
}

// The language and updater tables must hold exactly the keys the programs
// read: a key without a text, a text nobody reads, or a key named twice stops
// the build.
TEST(ResourceSetGenerator, TextTablesHoldExactlyTheKeysTheProgramsRead) {
    ASSERT_TRUE(textTable("lang.ini").contains("\nCAP_LOGIN=Log in\n"));
    const struct {
        const char* what;
        const char* table;
        QByteArray from, to;
        const char* named;
    } faults[] = {
        {"missing text", "lang.ini", "\nCAP_LOGIN=Log in\n", "\n", "CAPTION/CAP_LOGIN"},
        {"missing phrase", "lang.ini", "\nCHAT_8_6=", "\nCHAT_8_6_GONE=", "CHAT/CHAT_8_6"},
        {"missing category", "lang.ini", "\nZQIC_RECSD_8=", "\nZQIC_RECSD_9=",
         "ZQREC/ZQIC_RECSD_9"},
        {"unknown key", "lang.ini", "\nCAP_LOGIN=", "\nCAP_LOGON=Log on\nCAP_LOGIN=",
         "CAPTION/CAP_LOGON"},
        {"wrong section", "lang.ini", "[MENU]\n", "[MENU]\nCAP_OK=OK\n", "MENU/CAP_OK"},
        {"key twice", "lang.ini", "\nCAP_LOGIN=", "\nCAP_LOGIN=Again\nCAP_LOGIN=",
         "CAP_LOGIN is named twice"},
        {"missing updater text", "uplang.ini", "\nUP_CANCEL=Cancel\n", "\n", "UPPRG/UP_CANCEL"},
    };
    QTemporaryDir out;
    for (const auto& fault : faults) {
        QTemporaryDir texts;
        QByteArray broken = textTable(fault.table);
        ASSERT_TRUE(broken.contains(fault.from)) << fault.what;
        broken.replace(fault.from, fault.to);
        ASSERT_TRUE(copyTables(texts.path(), fault.table, broken)) << fault.what;
        const GeneratorRun run = runGenerator({texts.path(), out.path()});
        EXPECT_EQ(run.exitCode, 1) << fault.what;
        EXPECT_TRUE(run.errors.contains(QLatin1String(fault.named)))
            << fault.what << ": " << qPrintable(run.errors);
    }
}

// Texts keep the blanks a reader would trim only inside quotes, and the
// generated language file carries every line of the table as it stands.
TEST(ResourceSetGenerator, LanguageFileCarriesTheTableAsWritten) {
    QTemporaryDir out;
    ASSERT_TRUE(generate(out.path()));
    QFile lang(out.path() + QStringLiteral("/VAZUZ/rcdata_100.ini"));
    ASSERT_TRUE(lang.open(QIODevice::ReadOnly));
    const QByteArray text = lang.readAll();
    EXPECT_TRUE(text.startsWith("[APP]\r\nAPP_TITLE=ZQGo\r\n"));
    EXPECT_FALSE(text.contains('#'));
    EXPECT_TRUE(text.contains("\r\nGAME_TIMEMINS=\" min\"\r\n"));
    EXPECT_TRUE(text.contains("\r\nROOM_GOVGMRM=%1%: relayed Go game\r\n"));
    EXPECT_EQ(text.count("[CHAT]"), 1);
}

// The icon lists are as large as the main window cuts them, and the icons
// the hall tells games apart by are not the same picture.
TEST(ResourceSetGenerator, IconSheetsHoldEveryIconTheClientCuts) {
    QTemporaryDir out;
    ASSERT_TRUE(generate(out.path()));
    const QImage rooms(out.path() + QStringLiteral("/ZQGOC/bitmap_4000.bmp"));
    const QImage users(out.path() + QStringLiteral("/ZQMGP/bitmap_100.bmp"));
    EXPECT_EQ(rooms.size(), QSize(16 * 16, 16));
    EXPECT_EQ(users.size(), QSize(20 * 16, 15 * 16));
    const auto icon = [&](int i) { return rooms.copy(i * 16, 0, 16, 16); };
    constexpr int go = 9, chinese = 10, chess = 11;
    EXPECT_NE(icon(go), icon(chinese));
    EXPECT_NE(icon(go), icon(chess));
    EXPECT_NE(icon(chinese), icon(chess));
}

// Every picture a button shows differs from its disabled form, and the record
// steps differ from one another.
TEST(ResourceSetGenerator, ButtonPicturesHaveADistinctDisabledForm) {
    QTemporaryDir out;
    ASSERT_TRUE(generate(out.path()));
    const auto picture = [&](int id) {
        return QImage(out.path() + QStringLiteral("/ZQGOC/rcdata_%1.png").arg(id));
    };
    const struct {
        int first, disabledFirst;
        QList<int> shown;
    } lists[] = {{12001, 12101, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                 {12050, 12150, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                 {12301, 12401, {2, 10, 11, 12}}};
    for (const auto& list : lists)
        for (int i : list.shown) {
            const QImage normal = picture(list.first + i);
            ASSERT_FALSE(normal.isNull()) << list.first + i;
            EXPECT_NE(normal, picture(list.disabledFirst + i)) << list.first + i;
        }
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b)
            EXPECT_NE(picture(12001 + a), picture(12001 + b)) << a << " " << b;
}

// The money steps' labels stand at one letter height: a longer amount is not
// drawn smaller than its neighbours.
TEST(ResourceSetGenerator, MoneyStepsShareOneLetterHeight) {
    QTemporaryDir out;
    ASSERT_TRUE(generate(out.path()));
    const QImage strip(out.path() + QStringLiteral("/ZQGOC/bitmap_2001.bmp"));
    ASSERT_EQ(strip.size(), QSize(6 * 80, 40));
    const auto inkHeight = [&](int face) {
        int top = strip.height(), bottom = -1;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = face * 80 + 8; x < face * 80 + 72; ++x)
                if (qGray(strip.pixel(x, y)) < 100) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    // +1K, +10K, +100K, +1M, +10M: digits and signs of one height.
    const int first = inkHeight(0);
    for (int face = 1; face < 5; ++face)
        EXPECT_NEAR(inkHeight(face), first, 1) << face;
}
