/*
 * Reads a JSON layout into a new Report. A Reader walks the object tree and keeps the path to the
 * current value in a stack, which Scope objects push and pop. Any bad value throws a Fault
 * carrying that path. templateFromJson catches it and formats "source: path: message".
 * loadTemplate parses into a separate Report and moves it into the caller's report only on
 * success, so a failed load leaves the target untouched.
 */
#include "reports/engine/Band.h"
#include "reports/engine/Report.h"
#include "reports/engine/Template.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvelle::reports::engine {

namespace {
// where is the dotted path to the bad value; what is the message.
struct Fault {
    QString where;
    QString what;
};

// Reads one template, keeping the path to the value being read for error messages.
class Reader {
public:
    // Each check runs before the data it guards is used, so the first fault stops the whole read.
    Report read(const QJsonObject &root)
    {
        const QString format = string(root, "format", {});
        if (format != QLatin1String(kTemplateFormat))
            fail(QStringLiteral("format"), QStringLiteral("not a report layout (format \"%1\")").arg(format));
        // A missing version falls back to 0 and so fails the next check. The wide range only keeps
        // the conversion to int defined.
        const int version = integer(root, "version", 0, 0, 1000000);
        if (version < 1 || version > kTemplateVersion)
            fail(QStringLiteral("version"),
                 QStringLiteral("version %1 cannot be read (this program reads up to version %2)").arg(version).arg(kTemplateVersion));
        Report report;
        const QJsonObject r = object(root, "report");
        // The scope is entered after the object is fetched, so a missing "report" is reported at
        // the top, as "report".
        Scope s(*this, QStringLiteral("report"));
        readCommon(r, report);
        // Settings are required: object() fails when the key is absent. The settings scope is
        // pushed inside readSettings.
        readSettings(object(r, "settings"), report.settings());
        // An absent or null page header leaves the report with none.
        if (r.contains("pageHeader") && !r["pageHeader"].isNull())
            report.setPageBand(BandKind::PageHeader, band(r, "pageHeader", BandKind::PageHeader));
        if (r.contains("pageFooter") && !r["pageFooter"].isNull())
            report.setPageBand(BandKind::PageFooter, band(r, "pageFooter", BandKind::PageFooter));
        {
            const QJsonObject body = object(r, "body");
            Scope sb(*this, QStringLiteral("body"));
            readBody(body, report.body());
        }
        const QJsonArray script = array(r, "script");
        for (int i = 0; i < script.size(); ++i) {
            Scope si(*this, QStringLiteral("script[%1]").arg(i));
            // Every script entry must be an object. Missing fields become empty strings, and an
            // empty target means the report itself.
            const QJsonObject o = asObject(script[i]);
            report.script().push_back({string(o, "target", {}), string(o, "event", {}), string(o, "handler", {})});
        }
        return report;
    }

    // A path [report, body, groups[0], header, components[1]] with key "kind" gives
    // "report.body.groups[0].header.components[1].kind". An empty key reports at the current path
    // itself.
    [[noreturn]] void fail(const QString &key, const QString &what)
    {
        QStringList p = m_path;
        if (!key.isEmpty())
            p << key;
        throw Fault{p.join(QLatin1Char('.')).replace(QLatin1String(".["), QLatin1String("[")), what};
    }

private:
    // The destructor pops the name even while a Fault unwinds. The Fault has already copied the
    // path by then.
    struct Scope {
        Scope(Reader &r, const QString &name) : reader(r) { r.m_path << name; }
        ~Scope() { reader.m_path.removeLast(); }
        Reader &reader;
    };

    // Failing with no key blames the value at the current path.
    QJsonObject asObject(const QJsonValue &v)
    {
        if (!v.isObject())
            fail({}, QStringLiteral("an object was expected"));
        return v.toObject();
    }
    // Tells a missing key apart from one of the wrong type.
    QJsonObject object(const QJsonObject &o, const char *key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isObject())
            fail(QLatin1String(key), v.isUndefined() ? QStringLiteral("missing") : QStringLiteral("an object was expected"));
        return v.toObject();
    }
    // An absent or null list reads as empty.
    QJsonArray array(const QJsonObject &o, const char *key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray())
            fail(QLatin1String(key), QStringLiteral("a list was expected"));
        return v.toArray();
    }
    // A number written as text, such as "12", is rejected rather than converted.
    double number(const QJsonObject &o, const char *key, double fallback)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isDouble())
            fail(QLatin1String(key), QStringLiteral("a number was expected"));
        return v.toDouble();
    }
    // A whole number within range: a damaged file must not turn 1e20 into an undefined cast.
    int integer(const QJsonObject &o, const char *key, int fallback, int lowest, int highest)
    {
        // The range test comes first, and || stops there, so the cast to qint64 runs only on
        // values in range. NaN also fails it. For copies, 2.5 fails the whole-number test and 0
        // fails the range test.
        const double v = number(o, key, fallback);
        if (!(v >= lowest && v <= highest) || v != double(qint64(v)))
            fail(QLatin1String(key), QStringLiteral("a whole number from %1 to %2 was expected").arg(lowest).arg(highest));
        return int(v);
    }
    bool boolean(const QJsonObject &o, const char *key, bool fallback)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isBool())
            fail(QLatin1String(key), QStringLiteral("true or false was expected"));
        return v.toBool();
    }
    QString string(const QJsonObject &o, const char *key, const QString &fallback)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isString())
            fail(QLatin1String(key), QStringLiteral("a text was expected"));
        return v.toString();
    }
    // Absent gives the fallback, while null gives an invalid colour, for example no background. A
    // non-string fails inside string(). A string QColor cannot parse fails here.
    QColor color(const QJsonObject &o, const char *key, const QColor &fallback)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined())
            return fallback;
        if (v.isNull())
            return QColor();
        const QColor c(string(o, key, {}));
        if (!c.isValid())
            fail(QLatin1String(key), QStringLiteral("\"%1\" is not a colour").arg(v.toString()));
        return c;
    }
    // Family and size fall back to the given font, but bold, italic and underline default to
    // false, not to the fallback's.
    QFont font(const QJsonObject &o, const char *key, const QFont &fallback)
    {
        if (!o.contains(QLatin1String(key)))
            return fallback;
        // The scope is pushed before the type check, so a font that is not an object is reported
        // at "...font".
        Scope s(*this, QLatin1String(key));
        const QJsonObject f = asObject(o.value(QLatin1String(key)));
        QFont font(string(f, "family", fallback.family()));
        font.setPointSizeF(number(f, "size", fallback.pointSizeF()));
        font.setBold(boolean(f, "bold", false));
        font.setItalic(boolean(f, "italic", false));
        font.setUnderline(boolean(f, "underline", false));
        return font;
    }
    // Returns the index of an exact, case-sensitive match. Callers cast it to an enumeration, so
    // each names array must follow that enumeration's order: "landscape" gives 1,
    // Orientation::Landscape.
    template <size_t N> int choice(const QJsonObject &o, const char *key, const char *const (&names)[N], int fallback)
    {
        if (!o.contains(QLatin1String(key)))
            return fallback;
        // A null value reads as empty text, matches no name, and fails below.
        const QString v = string(o, key, {});
        for (size_t i = 0; i < N; ++i)
            if (v == QLatin1String(names[i]))
                return int(i);
        QStringList allowed;
        for (const char *n : names)
            allowed << QString::fromLatin1(n);
        fail(QLatin1String(key), QStringLiteral("\"%1\" is not one of %2").arg(v, allowed.join(QStringLiteral(", "))));
    }

    void readCommon(const QJsonObject &o, ReportObject &obj)
    {
        obj.setName(string(o, "name", {}));
        obj.setUserName(string(o, "userName", {}));
        obj.setVisible(boolean(o, "visible", true));
        // Each event value must be text. An empty handler removes the binding rather than storing
        // it.
        if (o.contains("events")) {
            const QJsonObject events = object(o, "events");
            Scope s(*this, QStringLiteral("events"));
            for (auto it = events.constBegin(); it != events.constEnd(); ++it)
                obj.bindEvent(it.key(), string(events, it.key().toLatin1().constData(), {}));
        }
    }

    void readSettings(const QJsonObject &o, ReportSettings &s)
    {
        Scope scope(*this, QStringLiteral("settings"));
        s.paperName = string(o, "paper", s.paperName);
        // Missing dimensions keep what the target already had, the defaults of a new
        // ReportSettings.
        s.paperSizeMm = QSizeF(number(o, "paperWidth", s.paperSizeMm.width()), number(o, "paperHeight", s.paperSizeMm.height()));
        static const char *const orientations[] = {"portrait", "landscape"};
        s.orientation = Orientation(choice(o, "orientation", orientations, 0));
        if (o.contains("margins")) {
            const QJsonObject m = object(o, "margins");
            Scope ms(*this, QStringLiteral("margins"));
            // With a margins object present, any side it omits is 10.
            s.margins = Margins{number(m, "top", 10), number(m, "bottom", 10), number(m, "left", 10), number(m, "right", 10)};
        }
        s.units = string(o, "units", QStringLiteral("mm"));
        // Only millimetres are accepted, because every length in the engine is in millimetres.
        if (s.units != QLatin1String("mm"))
            fail(QStringLiteral("units"), QStringLiteral("only millimetres (\"mm\") are used"));
        s.documentName = string(o, "documentName", {});
        // Passes may only be 1 or 2, and copies 1 to 9999.
        s.passes = integer(o, "passes", 2, 1, 2);
        s.printerName = string(o, "printerName", QStringLiteral("Default"));
        s.copies = integer(o, "copies", 1, 1, 9999);
        s.collate = boolean(o, "collate", false);
        s.showPrintDialog = boolean(o, "showPrintDialog", true);
        const QString device = string(o, "device", QStringLiteral("Printer"));
        // Device names are matched without regard to case.
        if (!deviceTypeFromName(device, &s.device))
            fail(QStringLiteral("device"), QStringLiteral("\"%1\" is not \"Printer\", \"PDF\" or \"Screen\"").arg(device));
        s.outputFileName = string(o, "outputFileName", {});
        if (o.contains("pdf")) {
            const QJsonObject p = object(o, "pdf");
            Scope ps(*this, QStringLiteral("pdf"));
            s.pdf.richTextAsBitmap = boolean(p, "richTextAsBitmap", false);
            s.pdf.scaleImages = boolean(p, "scaleImages", false);
            s.pdf.openAfterWriting = boolean(p, "openAfterWriting", false);
            // -1 is allowed and stands for the writer's default; 0 to 9 are levels.
            s.pdf.compressionLevel = integer(p, "compressionLevel", -1, -1, 9);
        }
    }

    std::unique_ptr<Band> band(const QJsonObject &parent, const char *key, BandKind kind)
    {
        Scope s(*this, QLatin1String(key));
        // The band must be an object. Callers skip absent or null bands before calling.
        const QJsonObject o = asObject(parent.value(QLatin1String(key)));
        auto b = std::make_unique<Band>(kind);
        readCommon(o, *b);
        b->setHeightMm(number(o, "height", 0));
        b->setDynamic(boolean(o, "dynamic", false));
        b->setBottomOffsetMm(number(o, "bottomOffset", 0));
        // Components are read in file order, so their order in the band is the file's.
        readComponents(array(o, "components"), b->components());
        return b;
    }

    void readComponents(const QJsonArray &list, ComponentList &out)
    {
        for (int i = 0; i < list.size(); ++i) {
            Scope s(*this, QStringLiteral("components[%1]").arg(i));
            out.push_back(component(asObject(list[i])));
        }
    }

    std::unique_ptr<Component> component(const QJsonObject &o)
    {
        // The kind is required: a missing one reads as empty and fails as unknown.
        const QString kindName = string(o, "kind", {});
        ComponentKind kind;
        if (!componentKindFromName(kindName, &kind))
            fail(QStringLiteral("kind"), QStringLiteral("unknown component kind \"%1\"").arg(kindName));
        std::unique_ptr<Component> c = createComponent(kind);
        readCommon(o, *c);
        c->setGeometry(QRectF(number(o, "left", 0), number(o, "top", 0), number(o, "width", 0), number(o, "height", 0)));
        c->setShiftRelativeTo(string(o, "shiftRelativeTo", {}));
        c->setAnchorBottom(boolean(o, "anchorBottom", false));
        c->setBinding({string(o, "pipeline", {}), string(o, "field", {})});
        // Properties are read by the component's class. The first matching branch wins, and each
        // branch reads only its own keys, so keys meant for other kinds are ignored.
        if (auto t = dynamic_cast<TextComponent *>(c.get())) {
            t->setText(string(o, "text", {}));
            t->setFont(font(o, "font", t->font()));
            t->setColor(color(o, "color", Qt::black));
            t->setBackground(color(o, "background", QColor()));
            static const char *const alignments[] = {"left", "center", "right"};
            const int a = choice(o, "alignment", alignments, 0);
            // Index 0, 1 or 2 maps to left, centre or right; a missing alignment is left.
            t->setAlignment(a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft);
            t->setWordWrap(boolean(o, "wordWrap", t->wordWrap()));
            t->setJustify(boolean(o, "justify", false));
            t->setStretch(boolean(o, "stretch", false));
            t->setAutoSize(boolean(o, "autoSize", false));
            t->setDisplayFormat(string(o, "displayFormat", {}));
            if (kind == ComponentKind::SystemVariable) {
                // A system variable without "variable" shows the page number.
                const QString v = string(o, "variable", QStringLiteral("pageNumber"));
                SystemVariableKind vk;
                if (!systemVariableFromName(v, &vk))
                    fail(QStringLiteral("variable"), QStringLiteral("unknown system variable \"%1\"").arg(v));
                t->setVariable(vk);
            }
        } else if (auto r = dynamic_cast<RichTextComponent *>(c.get())) {
            r->setText(string(o, "text", {}));
            r->setStretch(boolean(o, "stretch", false));
            r->setDefaultFont(font(o, "font", r->defaultFont()));
        } else if (auto i = dynamic_cast<ImageComponent *>(c.get())) {
            static const char *const sources[] = {"picture", "file", "fieldFileName", "fieldBlob"};
            i->setSource(ImageSource(choice(o, "source", sources, int(i->source()))));
            i->setFileName(string(o, "fileName", {}));
            // The picture is base64-encoded PNG. An empty or missing value leaves the component's
            // picture unset, while data that does not decode to an image fails.
            const QString picture = string(o, "picture", {});
            if (!picture.isEmpty()) {
                const QImage image = QImage::fromData(QByteArray::fromBase64(picture.toLatin1()), "PNG");
                if (image.isNull())
                    fail(QStringLiteral("picture"), QStringLiteral("the picture cannot be read"));
                i->setPicture(image);
            }
            i->setCenter(boolean(o, "center", false));
            i->setKeepAspect(boolean(o, "keepAspect", false));
            i->setStretch(boolean(o, "stretch", false));
        } else if (auto l = dynamic_cast<LineComponent *>(c.get())) {
            static const char *const positions[] = {"top", "bottom", "left", "right"};
            l->setPosition(LinePosition(choice(o, "position", positions, 0)));
            l->setWeightPt(number(o, "weight", 0.75));
            l->setColor(color(o, "color", Qt::black));
        } else if (auto sh = dynamic_cast<ShapeComponent *>(c.get())) {
            static const char *const shapes[] = {"rectangle", "roundRect", "ellipse"};
            sh->setShape(ShapeType(choice(o, "shape", shapes, 0)));
            sh->setFill(color(o, "fill", QColor()));
            sh->setOutline(color(o, "outline", Qt::black));
            sh->setPenWidthPt(number(o, "penWidth", 0.75));
        } else if (auto rg = dynamic_cast<RegionComponent *>(c.get())) {
            rg->setFill(color(o, "fill", QColor()));
            rg->setOutline(color(o, "outline", QColor()));
            rg->setPenWidthPt(number(o, "penWidth", 0.75));
            rg->setStretch(boolean(o, "stretch", true));
            readComponents(array(o, "components"), rg->components());
        } else if (kind == ComponentKind::SubReport) {
            Scope s(*this, QStringLiteral("body"));
            readBody(asObject(o.value("body")), *c->body());
        } else if (auto bc = dynamic_cast<BarCodeComponent *>(c.get())) {
            bc->setData(string(o, "data", {}));
            bc->setShowText(boolean(o, "showText", false));
            bc->setColor(color(o, "color", Qt::black));
        }
        return c;
    }

    void readBody(const QJsonObject &o, ReportBody &body)
    {
        body.setPipeline(string(o, "pipeline", {}));
        body.setPrintWhenEmpty(boolean(o, "printWhenEmpty", false));
        const QJsonArray columns = array(o, "columns");
        std::vector<Column> cols;
        for (int i = 0; i < columns.size(); ++i) {
            Scope s(*this, QStringLiteral("columns[%1]").arg(i));
            const QJsonObject c = asObject(columns[i]);
            cols.push_back({number(c, "left", 0), number(c, "width", 0)});
        }
        body.setColumns(cols);
        // Each band is looked up under the name bandKindName gives its kind. An absent or null
        // band leaves that slot empty.
        for (BandKind kind : {BandKind::Title, BandKind::ColumnHeader, BandKind::Detail, BandKind::ColumnFooter, BandKind::Summary}) {
            const QByteArray key = bandKindName(kind).toLatin1();
            if (o.contains(QLatin1String(key)) && !o.value(QLatin1String(key)).isNull())
                body.setBand(kind, band(o, key.constData(), kind));
        }
        const QJsonArray groups = array(o, "groups");
        for (int i = 0; i < groups.size(); ++i) {
            Scope s(*this, QStringLiteral("groups[%1]").arg(i));
            const QJsonObject g = asObject(groups[i]);
            // addGroup makes zero-height bands that are replaced just below. A group whose file
            // has no header or footer therefore ends up with none, not an empty band.
            Group &group = body.addGroup(string(g, "field", {}), 0, 0);
            group.name = string(g, "name", {});
            group.pipeline = string(g, "pipeline", {});
            group.startNewPage = boolean(g, "startNewPage", false);
            group.header = g.contains("header") && !g["header"].isNull() ? band(g, "header", BandKind::GroupHeader) : nullptr;
            group.footer = g.contains("footer") && !g["footer"].isNull() ? band(g, "footer", BandKind::GroupFooter) : nullptr;
        }
    }

    QStringList m_path;
};

// Line and column (from 1) of a byte offset in the file.
QPair<int, int> lineAndColumn(const QByteArray &json, int offset)
{
    // Columns count characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so a
    // two-byte "é" moves the column by one. The offset is clamped to the data's size.
    int line = 1, column = 1;
    for (int i = 0; i < offset && i < json.size(); ++i) {
        if (json[i] == '\n') {
            ++line;
            column = 1;
        } else if ((uchar(json[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}
} // namespace

bool templateFromJson(const QByteArray &json, const QString &sourceName, Report &out, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        // Parse errors carry a byte offset, which is shown as line and column.
        const auto [line, column] = lineAndColumn(json, parseError.offset);
        if (error)
            *error = QStringLiteral("%1: line %2, column %3: %4").arg(sourceName).arg(line).arg(column).arg(parseError.errorString());
        return false;
    }
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("%1: not a report layout").arg(sourceName);
        return false;
    }
    // out is assigned only after a full read, so on failure it keeps what it had.
    try {
        Reader reader;
        out = reader.read(doc.object());
    } catch (const Fault &f) {
        // An empty path is shown as "(top)".
        if (error)
            *error = QStringLiteral("%1: %2: %3").arg(sourceName, f.where.isEmpty() ? QStringLiteral("(top)") : f.where, f.what);
        return false;
    }
    return true;
}

bool loadTemplate(Report &report, const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(fileName, file.errorString());
        return false;
    }
    // The layout is read into a separate report, so a failure leaves the caller's report as it
    // was.
    Report loaded;
    if (!templateFromJson(file.readAll(), fileName, loaded, error))
        return false;
    report.replaceLayout(std::move(loaded));
    // replaceLayout kept the target's template file, so it is overwritten here with the file just
    // loaded. The template name stays as it was.
    report.setTemplateFileName(fileName);
    return true;
}

} // namespace corvelle::reports::engine
