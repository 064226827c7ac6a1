// What filling a combo box needs of it; the library has no user interface.
#pragma once

#include <string>

namespace vantor {

class ComboSink {
public:
    virtual ~ComboSink() = default;
    virtual void Empty() = 0;
    virtual void AddText(const std::string& text) = 0;
};

} // namespace vantor
