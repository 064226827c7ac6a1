#pragma once

#include <QtCore/QtGlobal>

#include <gtest/gtest.h>

// Where the sources and the program folder are, for tests that look them up
// in the environment; set unless the caller already did.
inline void zq_setTestEnvironment() {
    if (!qEnvironmentVariableIsSet("ZQ_SOURCE_DIR"))
        qputenv("ZQ_SOURCE_DIR", ZQ_SOURCE_DIR);
    if (!qEnvironmentVariableIsSet("ZQ_PROGRAM_DIR"))
        qputenv("ZQ_PROGRAM_DIR", ZQ_PROGRAM_DIR);
}

// ctest knows a test as skipped only by its exit code (SKIP_RETURN_CODE of
// tests/support/add_suite_tests.cmake): a run that failed nothing but skipped
// a case says so, rather than reading as passed.
constexpr int ZqSkippedExitCode = 77;

inline int zq_runAllTests() {
    const int status = RUN_ALL_TESTS();
    if (status == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0)
        return ZqSkippedExitCode;
    return status;
}
