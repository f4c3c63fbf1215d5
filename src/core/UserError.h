#pragma once

#include <QString>
#include <exception>

/// A failure with a user-facing description, shown inside a result line.
class UserError : public std::exception {
public:
    explicit UserError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};
