#pragma once

#include <QtCore/QtGlobal>

// Where the sources and the program folder are, for tests that look them up
// in the environment; set unless the caller already did.
inline void zq_setTestEnvironment() {
    if (!qEnvironmentVariableIsSet("ZQ_SOURCE_DIR"))
        qputenv("ZQ_SOURCE_DIR", ZQ_SOURCE_DIR);
    if (!qEnvironmentVariableIsSet("ZQ_PROGRAM_DIR"))
        qputenv("ZQ_PROGRAM_DIR", ZQ_PROGRAM_DIR);
}
