/*
 * Gives a test its own copy of the program's libraries in a temporary folder that QTemporaryDir
 * deletes with the fixture. The folder starts empty, so install() comes before anything that needs
 * the libraries. Reading, writing, replacing and removing take names relative to the folder, which
 * lets a test change single files without touching the sources they were copied from.
 */
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

// A temporary program folder holding the placeholder resource set and a
// loadable stand-in for the judging engine.
class ProgramFolderFixture {
public:
    static const QStringList& libraries() {
        static const QStringList names = {"ZQGOA.dll", "ZQGOB.dll", "ZQGOBN.dll", "ZQMGP.dll",
                                          "ZQGOC.dll", "ZQGOD.dll", "VAZUZ.dll",  "ZQGOF.dll",
                                          "ZQGOK.dll", "ZQGOP.dll", "ZQGOS.dll",  "ZQCCS.dll",
                                          "ZQICS.dll"};
        return names;
    }

    // The folder with its trailing separator, as the services take it.
    QString folder() const { return dir_.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return folder() + name; }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }

    bool install() {
        for (const QString& lib : libraries()) {
            // QFile::copy never overwrites, so a second install() into the same folder returns
            // false.
            if (!QFile::copy(QStringLiteral(ZQ_TEST_PROGRAM_DIR "/") + lib, file(lib)))
                return false;
        }
        return QFile::copy(QStringLiteral(ZQ_ENGINE_STUB), file("libVantor5M.so"));
    }
    bool write(const QString& name, const QByteArray& bytes) {
        QFile::remove(file(name));
        QFile out(file(name));
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }
    QByteArray read(const QString& name) const {
        QFile in(file(name));
        // A file that cannot be opened reads the same as an empty one; exists() tells a missing
        // file apart.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    bool replaceWith(const QString& name, const QString& path) {
        // Removed first because QFile::copy fails when the target exists.
        QFile::remove(file(name));
        return QFile::copy(path, file(name));
    }
    void remove(const QString& name) { QFile::remove(file(name)); }
    QStringList entries(const QString& subfolder) const {
        return QDir(file(subfolder)).entryList(QDir::Files, QDir::Name);
    }
    // A folder at /tmp/x gives /tmp/x-a for "a": a sibling, so it is not deleted with the folder.
    QString scratch(const QString& name) const { return dir_.path() + "-" + name; }

private:
    QTemporaryDir dir_;
};
