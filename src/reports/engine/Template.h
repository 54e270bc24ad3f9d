#pragma once
// Report layouts saved to and loaded from files, in a readable, versioned JSON format:
// settings, bands, components with names, user names and properties, and event bindings by
// handler name. Loading replaces the report's layout; handlers bind again by name when the
// report is laid out.
#include <QByteArray>
#include <QString>

namespace corvelle::reports::engine {

class Report;

inline constexpr int kTemplateVersion = 1;
inline constexpr char kTemplateFormat[] = "corvelle-report-layout";

QByteArray templateToJson(const Report &report);
// sourceName names the file in error messages ("file: line 3, column 7: ..." or
// "file: body.detail.components[2].kind: ...").
bool templateFromJson(const QByteArray &json, const QString &sourceName, Report &out, QString *error);

// Writes the file whole or not at all.
bool saveTemplate(const Report &report, const QString &fileName, QString *error = nullptr);
// On failure the report keeps the layout it had and error says what and where.
bool loadTemplate(Report &report, const QString &fileName, QString *error = nullptr);

} // namespace corvelle::reports::engine
