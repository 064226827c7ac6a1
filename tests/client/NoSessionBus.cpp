// The client tests log in through the real main window, which writes or removes the
// remembered login. They must never touch the keyring of the session they are run
// from, so they see no session bus: a missing keyring remembers nothing.
#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

namespace {
[[maybe_unused]] const bool kNoSessionBus =
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("unix:path=/nonexistent/zq-client-tests"));
} // namespace
