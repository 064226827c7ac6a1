/*
 * Runs the tests with a QCoreApplication alive, which needs no display.
 */
#include <QtCore/QCoreApplication>

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    zq_setTestEnvironment();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return zq_runAllTests();
}
