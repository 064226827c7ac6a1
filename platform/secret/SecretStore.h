#pragma once

#include <QtCore/QString>

#include <optional>

namespace platform {

// One remembered login per program in the user's Secret Service keyring. The
// keyring may be missing or locked: a read then finds nothing and a write fails.
class SecretStore {
public:
    struct Login {
        QString user;
        QString password;
    };

    // What one lookup found: whether a keyring answered at all, and the login.
    struct Lookup {
        bool reachable = false;
        std::optional<Login> login;
    };

    explicit SecretStore(QString program) : m_program(std::move(program)) {}

    Lookup lookup() const;
    std::optional<Login> load() const { return lookup().login; }
    // Replaces what was there.
    bool save(const Login& login) const;
    // Removing nothing is no error.
    bool remove() const;

private:
    QString m_program;
};

} // namespace platform
