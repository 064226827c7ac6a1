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

    explicit SecretStore(QString program) : m_program(std::move(program)) {}

    std::optional<Login> load() const;
    // Replaces what was there.
    bool save(const Login& login) const;
    // Removing nothing is no error.
    bool remove() const;

private:
    QString m_program;
};

} // namespace platform
