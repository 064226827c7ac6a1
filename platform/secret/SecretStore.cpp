/*
 * Stores, reads and clears a login through libsecret's synchronous calls, which block the calling
 * thread. The program name is the attribute that ties the three operations to the same entry. A
 * login travels as one packed text, so save() and lookup() must agree on its format.
 */
#include "platform/secret/SecretStore.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <libsecret/secret.h>

namespace platform {

namespace {

// The attribute list ends at the null name. The schema is static, so the returned pointer stays
// valid after the call.
const SecretSchema* login_Schema() {
    static const SecretSchema schema = {
        "org.zqgo.RememberedLogin",
        SECRET_SCHEMA_NONE,
        {{"program", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// Both texts survive any character: each is Base64 on its own, joined by ':'.
QByteArray pack(const SecretStore::Login& login) {
    // ':' is not in the Base64 alphabet, so it can only be the separator: user "a" with password
    // "b" becomes "YQ==:Yg==". An empty password still leaves two parts.
    return login.user.toUtf8().toBase64() + ':' + login.password.toUtf8().toBase64();
}

std::optional<SecretStore::Login> unpack(const QByteArray& secret) {
    const QList<QByteArray> parts = secret.split(':');
    if (parts.size() != 2)
        return std::nullopt;
    return SecretStore::Login{QString::fromUtf8(QByteArray::fromBase64(parts[0])),
                              QString::fromUtf8(QByteArray::fromBase64(parts[1]))};
}

} // namespace

SecretStore::Lookup SecretStore::lookup() const {
    const QByteArray program = m_program.toUtf8();
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(login_Schema(), nullptr, &error, "program",
                                                program.constData(), nullptr);
    // No session bus, or no keyring on it: the lookup itself fails. A
    // keyring without our entry answers with nothing and no error.
    Lookup found;
    // Must be read before the error is freed.
    found.reachable = !error;
    if (error)
        g_error_free(error);
    if (!secret)
        return found;
    // Copies the text so that libsecret's own buffer can be released before decoding.
    const QByteArray packed(secret);
    secret_password_free(secret);
    // An entry that does not unpack leaves reachable true and the login empty.
    found.login = unpack(packed);
    return found;
}

bool SecretStore::save(const Login& login) const {
    const QByteArray program = m_program.toUtf8();
    const QByteArray label = program + " login";
    const QByteArray secret = pack(login);
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(
        login_Schema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(), nullptr,
        &error, "program", program.constData(), nullptr);
    if (error)
        g_error_free(error);
    return stored;
}

bool SecretStore::remove() const {
    const QByteArray program = m_program.toUtf8();
    GError* error = nullptr;
    secret_password_clear_sync(login_Schema(), nullptr, &error, "program", program.constData(),
                               nullptr);
    // The error decides, not the call's return value, which is also false when no entry matched.
    if (error) {
        g_error_free(error);
        return false;
    }
    return true;
}

} // namespace platform
