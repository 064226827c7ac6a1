// A test fixture holding the placeholder resource pack and its dictionary,
// built once per suite from the program folder, with helpers to run modal
// dialogs as their callers run them.
#pragma once

#include "platform/messagebox/MessageBoxRecorder.h"
#include "shell/CZQGOLangDic.h"
#include "shell/CZQGoResourceMIX.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <functional>

class PlaceholderPackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        const QString folder = s_dir->path() + QLatin1Char('/');
        const QDir bin(qEnvironmentVariable("ZQ_PROGRAM_DIR"));
        for (const QString& name :
             bin.entryList({QStringLiteral("*.dll"), QStringLiteral("*.so")}, QDir::Files))
            QFile::copy(bin.filePath(name), folder + name);
        platform::MessageBoxRecorder quiet;
        s_res = new TZQGoResourceMIX(folder);
        s_dic = new TZQGOLangDic(folder);
    }
    static void TearDownTestSuite() {
        delete s_dic;
        delete s_res;
        delete s_dir;
    }
    void SetUp() override { ASSERT_TRUE(s_res->res_OK); }

    // Runs the dialog modally and calls step once its loop runs.
    static int run_Modal(QDialog& dlg, const std::function<void()>& step) {
        QTimer::singleShot(0, &dlg, step);
        return dlg.exec();
    }
    static void press_Key(QWidget* target, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }

    static inline QTemporaryDir* s_dir = nullptr;
    static inline TZQGoResourceMIX* s_res = nullptr;
    static inline TZQGOLangDic* s_dic = nullptr;
    const QFont big{QStringLiteral("DejaVu Sans"), 12};
};
