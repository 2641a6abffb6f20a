#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace kiru {

// The operating system's credential store. Every operation may throw
// SecureStoreError; callers decide what a failure means for them.
class SecureStore {
public:
    virtual ~SecureStore() = default;

    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    virtual QCoro::Task<> write(QString key, QString value) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;
};

class SecureStoreError : public std::exception {
public:
    explicit SecureStoreError(QString message) : m_what(message.toStdString()) {}
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

} // namespace kiru
