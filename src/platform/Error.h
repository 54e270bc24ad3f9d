#pragma once
// The one base of the errors this program raises itself (the database's, the configuration
// file's, the registry's, a file that cannot be written, the export's own steps): each carries
// the text the operator reads, so nobody decodes what() again.
#include <QString>
#include <exception>
#include <stdexcept>

namespace corvelle::platform {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The text of any caught error as memo lines, logs and error boxes show it: our own errors by
// their text, a library's by its what() (UTF-8, as ours are), anything else as "Erro desconhecido".
QString errorText(const std::exception &e);
QString errorText(std::exception_ptr error);

} // namespace corvelle::platform
