#pragma once
// What the export's own steps throw when a step fails outright (a message file that cannot
// be written). The run turns any error into its "Erro" lines; this one carries a Portuguese
// text ready for them.
#include <QString>
#include <stdexcept>

namespace corvelle::exporting {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace corvelle::exporting
