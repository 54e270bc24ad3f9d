/*
 * Tells layouts of our own format from other files by reading the JSON format field, then loads or
 * saves them through the engine's template functions. Loading reads the file, checks the format,
 * and only then parses into a separate report, so a failed parse leaves the target report
 * untouched. Saving refuses to write over an existing file that is not in our format.
 */
#include "reports/form/TemplateFile.h"

#include "platform/MessageService.h"
#include "reports/engine/Report.h"
#include "reports/engine/Template.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace corvelle::reports {

using namespace Qt::StringLiterals;

namespace {
// Far above any layout; a larger file is somebody else's.
constexpr qint64 kMaxLayoutBytes = 64 * 1024 * 1024;

bool ownFormat(const QByteArray &content)
{
    const QJsonDocument doc = QJsonDocument::fromJson(content);
    // Non-JSON content, a JSON array or another format value all count as not ours, as does empty
    // content.
    return doc.isObject() && doc.object().value(u"format"_s).toString() == QLatin1String(engine::kTemplateFormat);
}

QByteArray readLayout(const QString &file)
{
    QFile f(file);
    // An unreadable file throws with the file and the reason; an oversized one returns empty
    // content, which ownFormat then rejects as another program's.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(u"%1: %2"_s.arg(file, f.errorString()).toStdString());
    if (f.size() > kMaxLayoutBytes)
        return {};
    return f.readAll();
}
} // namespace

bool isOwnLayoutFile(const QString &file)
{
    QFile f(file);
    // Unlike readLayout, a file that cannot be opened here just counts as not ours, so saving over
    // it is refused.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxLayoutBytes)
        return false;
    return ownFormat(f.readAll());
}

bool loadTemplateFile(engine::Report &report, const QString &file, platform::MessageService &messages,
                      const std::function<bool(const QString &)> &shouldTell)
{
    const QByteArray content = readLayout(file);
    if (!ownFormat(content)) {
        if (!shouldTell || shouldTell(file))
            messages.error(u"Erro"_s, u"O arquivo \""_s + file
                                          + u"\" não é um modelo do Corvelle: foi feito por outro programa. "
                                            u"Será usado o último modelo válido."_s);
        // Clearing the file name keeps the previous layout in place.
        report.setTemplateFileName(QString());
        return false;
    }
    engine::Report loaded;
    QString error;
    if (!engine::templateFromJson(content, file, loaded, &error))
        throw std::runtime_error(error.toStdString());
    // The layout is replaced only after a successful parse.
    report.replaceLayout(std::move(loaded));
    report.setTemplateFileName(file);
    return true;
}

bool saveTemplateFile(const engine::Report &report, const QString &file, platform::MessageService &messages)
{
    if (QFile::exists(file) && !isOwnLayoutFile(file)) {
        messages.error(u"Erro"_s, u"O arquivo \""_s + file
                                      + u"\" foi feito por outro programa e não será substituído."_s);
        return false;
    }
    QString error;
    if (!engine::saveTemplate(report, file, &error)) {
        messages.error(u"Erro"_s, error);
        return false;
    }
    return true;
}

} // namespace corvelle::reports
