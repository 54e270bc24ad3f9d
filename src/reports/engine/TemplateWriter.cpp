/*
 * Turns a report template into an indented JSON document and saves it to a file. templateToJson
 * wraps the report in a root object with the format name and version, then fills it from
 * settingsObject, bandObject for the page bands, and bodyObject for the body. bodyObject calls
 * bandObject for each band and group band, and bandObject lists its components through
 * componentsArray and componentObject. These recurse back into componentsArray for regions and
 * into bodyObject for subreports. writeCommon adds the keys that reports, bands and components
 * share, and saveTemplate writes the finished bytes through QSaveFile.
 */
#include "reports/engine/Band.h"
#include "reports/engine/Report.h"
#include "reports/engine/Template.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace corvelle::reports::engine {

namespace {
// An invalid color becomes JSON null. An opaque color is written as "#rrggbb" and any other as
// "#aarrggbb", so red at alpha 128 gives "#80ff0000".
QJsonValue colorValue(const QColor &c)
{
    if (!c.isValid())
        return QJsonValue();
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

QJsonObject fontObject(const QFont &f)
{
    return QJsonObject{{"family", f.family()}, {"size", f.pointSizeF()}, {"bold", f.bold()},
                       {"italic", f.italic()}, {"underline", f.underline()}};
}

// Only three names come out. AlignHCenter is tested before AlignRight, so a mask holding both
// gives "center". Every other horizontal flag, such as justify, gives "left", and vertical flags
// are dropped.
QString alignmentName(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

QJsonObject eventsObject(const ReportObject &o)
{
    QJsonObject events;
    for (auto it = o.eventBindings().constBegin(); it != o.eventBindings().constEnd(); ++it)
        events.insert(it.key(), it.value());
    return events;
}

// The name and visible keys are always written. userName is added only when non-empty, and events
// only when there is at least one binding, so templates stay free of empty keys.
void writeCommon(const ReportObject &o, QJsonObject &json)
{
    json.insert("name", o.name());
    if (!o.storedUserName().isEmpty())
        json.insert("userName", o.storedUserName());
    json.insert("visible", o.isVisible());
    const QJsonObject events = eventsObject(o);
    if (!events.isEmpty())
        json.insert("events", events);
}

// Declared ahead because componentObject writes a subreport's body and bodyObject reaches
// components through bands, so the two recurse into each other.
QJsonObject bodyObject(const ReportBody &body);

// Declared ahead because componentObject calls it to write a region's children before its
// definition.
QJsonArray componentsArray(const ComponentList &components);

// The kind and common keys come first, then the geometry. The pipeline and field are written as a
// pair when either is set, so a field with no pipeline still yields "pipeline": "".
QJsonObject componentObject(const Component &c)
{
    QJsonObject json;
    json.insert("kind", componentKindName(c.kind()));
    writeCommon(c, json);
    const QRectF g = c.geometry();
    json.insert("left", g.left());
    json.insert("top", g.top());
    json.insert("width", g.width());
    json.insert("height", g.height());
    if (!c.shiftRelativeTo().isEmpty())
        json.insert("shiftRelativeTo", c.shiftRelativeTo());
    if (c.anchorBottom())
        json.insert("anchorBottom", true);
    if (!c.binding().pipeline.isEmpty() || !c.binding().field.isEmpty()) {
        json.insert("pipeline", c.binding().pipeline);
        json.insert("field", c.binding().field);
    }
    // The subtype is found by trying each cast in turn, and the first match wins. A subreport is
    // recognised by its kind rather than by a cast.
    if (auto t = dynamic_cast<const TextComponent *>(&c)) {
        json.insert("text", t->text());
        json.insert("font", fontObject(t->font()));
        json.insert("color", colorValue(t->color()));
        if (t->background().isValid())
            json.insert("background", colorValue(t->background()));
        json.insert("alignment", alignmentName(t->alignment()));
        json.insert("wordWrap", t->wordWrap());
        json.insert("justify", t->justify());
        json.insert("stretch", t->stretch());
        json.insert("autoSize", t->autoSize());
        if (!t->displayFormat().isEmpty())
            json.insert("displayFormat", t->displayFormat());
        // The variable key is written only for the SystemVariable kind of text component.
        if (c.kind() == ComponentKind::SystemVariable)
            json.insert("variable", systemVariableName(t->variable()));
    } else if (auto r = dynamic_cast<const RichTextComponent *>(&c)) {
        json.insert("text", r->text());
        json.insert("stretch", r->stretch());
        json.insert("font", fontObject(r->defaultFont()));
    } else if (auto i = dynamic_cast<const ImageComponent *>(&c)) {
        // The enum value is used directly as an index, so this array must stay in the same order
        // as the source enum.
        static const char *sources[] = {"picture", "file", "fieldFileName", "fieldBlob"};
        json.insert("source", QString::fromLatin1(sources[int(i->source())]));
        if (!i->fileName().isEmpty())
            json.insert("fileName", i->fileName());
        // An embedded picture is encoded as PNG into memory and stored as a base64 string inside
        // the JSON.
        if (!i->picture().isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            i->picture().save(&buffer, "PNG");
            json.insert("picture", QString::fromLatin1(png.toBase64()));
        }
        json.insert("center", i->center());
        json.insert("keepAspect", i->keepAspect());
        json.insert("stretch", i->stretch());
    } else if (auto l = dynamic_cast<const LineComponent *>(&c)) {
        // The enum value indexes this array, so its order must follow the line position enum.
        static const char *positions[] = {"top", "bottom", "left", "right"};
        json.insert("position", QString::fromLatin1(positions[int(l->position())]));
        json.insert("weight", l->weightPt());
        json.insert("color", colorValue(l->color()));
    } else if (auto s = dynamic_cast<const ShapeComponent *>(&c)) {
        // The enum value indexes this array, so its order must follow the shape enum.
        static const char *shapes[] = {"rectangle", "roundRect", "ellipse"};
        json.insert("shape", QString::fromLatin1(shapes[int(s->shape())]));
        json.insert("fill", colorValue(s->fill()));
        json.insert("outline", colorValue(s->outline()));
        json.insert("penWidth", s->penWidthPt());
    } else if (auto rg = dynamic_cast<const RegionComponent *>(&c)) {
        json.insert("fill", colorValue(rg->fill()));
        json.insert("outline", colorValue(rg->outline()));
        json.insert("penWidth", rg->penWidthPt());
        json.insert("stretch", rg->stretch());
        // A region nests its children, which recurse through componentObject to any depth.
        json.insert("components", componentsArray(rg->components()));
    } else if (c.kind() == ComponentKind::SubReport) {
        json.insert("body", bodyObject(*c.body()));
    } else if (auto b = dynamic_cast<const BarCodeComponent *>(&c)) {
        json.insert("data", b->data());
        json.insert("showText", b->showText());
        json.insert("color", colorValue(b->color()));
    }
    return json;
}

QJsonArray componentsArray(const ComponentList &components)
{
    QJsonArray array;
    for (const auto &c : components)
        array.append(componentObject(*c));
    return array;
}

// A null band becomes JSON null. bottomOffset is written only when it is non-zero.
QJsonValue bandObject(const Band *band)
{
    if (!band)
        return QJsonValue();
    QJsonObject json;
    json.insert("kind", bandKindName(band->kind()));
    writeCommon(*band, json);
    json.insert("height", band->heightMm());
    json.insert("dynamic", band->isDynamic());
    if (band->bottomOffsetMm() != 0)
        json.insert("bottomOffset", band->bottomOffsetMm());
    json.insert("components", componentsArray(band->components()));
    return json;
}

QJsonObject bodyObject(const ReportBody &body)
{
    QJsonObject json;
    json.insert("pipeline", body.pipeline());
    json.insert("printWhenEmpty", body.printWhenEmpty());
    // The columns key is left out entirely when there are none, and each column gives its left
    // edge and width in millimetres.
    if (!body.columns().empty()) {
        QJsonArray columns;
        for (const Column &c : body.columns())
            columns.append(QJsonObject{{"left", c.leftMm}, {"width", c.widthMm}});
        json.insert("columns", columns);
    }
    // The standard bands are keyed by their kind name and written in this fixed order. A missing
    // band is left out, not written as null.
    for (BandKind kind : {BandKind::Title, BandKind::ColumnHeader, BandKind::Detail, BandKind::ColumnFooter, BandKind::Summary})
        if (Band *b = body.band(kind))
            json.insert(bandKindName(kind), bandObject(b));
    if (!body.groups().empty()) {
        QJsonArray groups;
        for (const Group &g : body.groups()) {
            QJsonObject go{{"name", g.name}, {"pipeline", g.pipeline}, {"field", g.field}, {"startNewPage", g.startNewPage}};
            // A group's header and footer keys appear only when that band exists.
            if (g.header)
                go.insert("header", bandObject(g.header.get()));
            if (g.footer)
                go.insert("footer", bandObject(g.footer.get()));
            groups.append(go);
        }
        json.insert("groups", groups);
    }
    return json;
}

// Every setting is always written. Any orientation other than Portrait is recorded as "landscape".
QJsonObject settingsObject(const ReportSettings &s)
{
    return QJsonObject{
        {"paper", s.paperName},
        {"paperWidth", s.paperSizeMm.width()},
        {"paperHeight", s.paperSizeMm.height()},
        {"orientation", s.orientation == Orientation::Portrait ? "portrait" : "landscape"},
        {"margins", QJsonObject{{"top", s.margins.top}, {"bottom", s.margins.bottom}, {"left", s.margins.left},
                                {"right", s.margins.right}}},
        {"units", s.units},
        {"documentName", s.documentName},
        {"passes", s.passes},
        {"printerName", s.printerName},
        {"copies", s.copies},
        {"collate", s.collate},
        {"showPrintDialog", s.showPrintDialog},
        {"device", deviceTypeName(s.device)},
        {"outputFileName", s.outputFileName},
        {"pdf", QJsonObject{{"richTextAsBitmap", s.pdf.richTextAsBitmap}, {"scaleImages", s.pdf.scaleImages},
                            {"openAfterWriting", s.pdf.openAfterWriting}, {"compressionLevel", s.pdf.compressionLevel}}},
    };
}
} // namespace

// The script array is added only when there are bindings. Each binding becomes a target, event and
// handler triple.
QByteArray templateToJson(const Report &report)
{
    QJsonObject r;
    writeCommon(report, r);
    r.insert("settings", settingsObject(report.settings()));
    if (report.pageHeader())
        r.insert("pageHeader", bandObject(report.pageHeader()));
    if (report.pageFooter())
        r.insert("pageFooter", bandObject(report.pageFooter()));
    r.insert("body", bodyObject(report.body()));
    if (!report.script().empty()) {
        QJsonArray script;
        for (const ScriptBinding &s : report.script())
            script.append(QJsonObject{{"target", s.target}, {"event", s.event}, {"handler", s.handler}});
        r.insert("script", script);
    }
    QJsonObject root{{"format", QString::fromLatin1(kTemplateFormat)}, {"version", kTemplateVersion}, {"report", r}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool saveTemplate(const Report &report, const QString &fileName, QString *error)
{
    // QSaveFile replaces the target only on commit, so a failed open, write or commit leaves any
    // existing file as it was. Each of these failures returns false, and when error is non-null it
    // receives "fileName: reason".
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(templateToJson(report)) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}

} // namespace corvelle::reports::engine
