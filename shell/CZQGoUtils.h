#pragma once

#include "protocol/CZQGoNetReceiveBuffer.h"

// The client's utilities; its one instance is the network receive buffer and queue.
class TZQGoUtils : public TZQGoNetReceiveBuffer {
public:
    using TZQGoNetReceiveBuffer::TZQGoNetReceiveBuffer;
};
