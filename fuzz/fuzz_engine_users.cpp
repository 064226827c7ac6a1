// The users of a profile file on arbitrary profile text: loading them, the
// text after removing one, and the profile reader over the same bytes.
#include "engine/record/CUsers.h"
#include "engine/record/ProfileStore.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vantor::CUsers users;
    users.LoadText(text);
    for (int i = 0; i < static_cast<int>(users.names.size()) && i < 8; ++i) {
        users.DisplayText(i);
        vantor::CUsers::IsUsableName(users.names[static_cast<std::size_t>(i)]);
    }
    if (!users.names.empty()) {
        const std::string rest = vantor::CUsers::WithoutUser(text, users.names.front());
        if (rest.size() > text.size())
            __builtin_trap();
    }
    const vantor::ProfileStore profile = vantor::ProfileStore::FromBytes(text);
    profile.ReadString("Users", users.names.empty() ? "" : users.names.front());
    profile.ReadInteger("Option", "Sound", 7);
    vantor::ProfileStore::FromBytes(profile.ToBytes()).ReadString("Window Position", "Main");
    return 0;
}
