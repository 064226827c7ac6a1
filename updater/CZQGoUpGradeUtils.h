#pragma once

#include "protocol/CZQGoNetReceiveBuffer.h"

// The updater's receive buffer and message queue are the client's; the updater
// window is their sink.
using TZQGoUpGradeUtils = TZQGoNetReceiveBuffer;
