#pragma once
// A pipeline that cannot open or move raises this; the engine lets it reach whoever asked for
// the report, as a database error would.
#include <QString>
#include <stdexcept>

namespace corvelle::reports::engine {

class PipelineError : public std::runtime_error {
public:
    explicit PipelineError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace corvelle::reports::engine
