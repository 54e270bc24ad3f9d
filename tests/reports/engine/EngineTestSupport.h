/*
 * Builds in-memory reports for engine tests and searches the laid-out result. Each component
 * builder makes one component of a given kind, gives it a name, geometry and a Liberation Sans
 * font, hands it to a band, and returns the band-held pointer typed for further setup.
 * textPipeline makes text-only memory pipelines owned by a vector. Run registers those pipelines
 * and lays a report out against a fixed text measurer. findTexts, findText and allTexts then read
 * text items back from the Document's pages.
 */
#pragma once
// Small builders for in-memory reports, and finders over laid-out pages.
#include "reports/engine/Handlers.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/MemoryPipeline.h"
#include "reports/engine/PipelineRegistry.h"
#include "reports/engine/Report.h"
#include "reports/engine/TextMeasurer.h"

#include <QFont>
#include <optional>

namespace enginetest {

using namespace corvelle::reports::engine;

// The size is set as a float so fractional sizes keep their value; the text builders below use 10
// pt, systemVariable 8 pt.
inline QFont font(double pt, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

inline TextComponent *label(Band *band, const QString &name, const QString &caption, QRectF geometry)
{
    auto c = std::make_unique<TextComponent>(ComponentKind::Label);
    c->setName(name);
    c->setCaption(caption);
    c->setGeometry(geometry);
    c->setFont(font(10));
    // band->add takes the component and returns the stored one; the static cast holds because the
    // object was made as a TextComponent just above.
    return static_cast<TextComponent *>(band->add(std::move(c)));
}

inline TextComponent *field(Band *band, const QString &name, const QString &pipeline, const QString &fieldName,
                            QRectF geometry)
{
    auto c = std::make_unique<TextComponent>(ComponentKind::DBText);
    c->setName(name);
    // The binding names the pipeline and field as plain strings; nothing here checks that either
    // exists.
    c->setBinding({pipeline, fieldName});
    c->setGeometry(geometry);
    c->setFont(font(10));
    return static_cast<TextComponent *>(band->add(std::move(c)));
}

inline TextComponent *memo(Band *band, const QString &name, const QString &text, QRectF geometry, bool stretch = true)
{
    auto c = std::make_unique<TextComponent>(ComponentKind::Memo);
    c->setName(name);
    c->setText(text);
    c->setGeometry(geometry);
    // Stretch is on unless a test passes false, which keeps the memo at its geometry's height.
    c->setStretch(stretch);
    c->setFont(font(10));
    return static_cast<TextComponent *>(band->add(std::move(c)));
}

inline TextComponent *systemVariable(Band *band, const QString &name, SystemVariableKind kind, QRectF geometry)
{
    auto c = std::make_unique<TextComponent>(ComponentKind::SystemVariable);
    c->setName(name);
    c->setVariable(kind);
    c->setGeometry(geometry);
    c->setFont(font(8));
    return static_cast<TextComponent *>(band->add(std::move(c)));
}

inline SubReportComponent *subReport(Band *band, const QString &name, const QString &pipeline, QRectF geometry)
{
    auto c = std::make_unique<SubReportComponent>();
    c->setName(name);
    c->setGeometry(geometry);
    // The sub-report's own body is bound to the given pipeline; its bands are added afterwards
    // through sub->body().
    c->body()->setPipeline(pipeline);
    return static_cast<SubReportComponent *>(band->add(std::move(c)));
}

// The laudo's signature columns in small: a dynamic detail band holding ppSubReport19 (user
// name SubReport19) over pipeAssinaturasMultiplas, with its title "Assinado eletronicamente
// por:" and one NOME field a signer.
inline SubReportComponent *signatureSubReport(Report &report)
{
    // Made 5 mm high, the same as the sub-report placed in it below.
    Band *band = report.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
    band->setDynamic(true);
    SubReportComponent *sub = subReport(band, QStringLiteral("ppSubReport19"), QStringLiteral("pipeAssinaturasMultiplas"),
                                        {0, 0, 180, 5});
    sub->setUserName(QStringLiteral("SubReport19"));
    label(sub->body()->setBand(BandKind::Title, 4), QStringLiteral("laAss"), QStringLiteral("Assinado eletronicamente por:"),
          {0, 0, 80, 4});
    field(sub->body()->setBand(BandKind::Detail, 5), QStringLiteral("dbNome"), QStringLiteral("pipeAssinaturasMultiplas"),
          QStringLiteral("NOME"), {0, 0, 50, 4});
    return sub;
}

// n lines of memo text for the fixed metrics (10 pt: 2 mm a character, 4 mm a line) in a
// 50 mm wide memo: each line is one word of 20 characters.
inline QString linesOfText(int n, const QString &prefix = QStringLiteral("L"))
{
    QStringList words;
    for (int i = 0; i < n; ++i)
        words << (prefix + QString::number(i + 1)).leftJustified(20, QLatin1Char('x'));
    return words.join(QLatin1Char(' '));
}

inline MemoryPipeline *textPipeline(std::vector<std::unique_ptr<MemoryPipeline>> &owner, const QString &name,
                                    const QStringList &fields)
{
    QList<FieldDef> defs;
    for (const QString &f : fields)
        defs.append(FieldDef{f, FieldType::Text, 50, {}});
    owner.push_back(std::make_unique<MemoryPipeline>(name, defs));
    // The vector owns the pipeline; the returned raw pointer stays valid while the vector lives,
    // because growing a vector of unique_ptr moves the pointers, not the objects.
    return owner.back().get();
}

struct Run {
    std::vector<std::unique_ptr<MemoryPipeline>> pipelines;
    PipelineRegistry registry;
    HandlerRegistry handlers;
    FixedTextMeasurer metrics;

    Document layout(Report &report)
    {
        // Registration happens at each layout call, so pipelines added to the vector after the Run
        // is built but before layout are still seen.
        for (auto &p : pipelines)
            registry.add(p.get());
        LayoutEnvironment env;
        env.pipelines = &registry;
        env.handlers = &handlers;
        env.measurer = &metrics;
        return layoutReport(report, env);
    }
};

struct Found {
    // Stays -1 until findTexts sets it to the zero-based page index.
    int page = -1;
    TextItem item;
};

inline std::vector<Found> findTexts(const Document &doc, const QString &text)
{
    std::vector<Found> out;
    // Pages in order, and items in each page's drawing order, so earlier pages come first in the
    // result.
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const Primitive &prim : doc.pages[p].items)
            if (auto t = std::get_if<TextItem>(&prim); t && t->text == text)
                out.push_back({int(p), *t});
    return out;
}

inline std::optional<Found> findText(const Document &doc, const QString &text)
{
    auto all = findTexts(doc, text);
    if (all.empty())
        return std::nullopt;
    return all.front();
}

// Texts of the whole document in drawing order.
inline QStringList allTexts(const Document &doc)
{
    QStringList out;
    for (const Page &p : doc.pages)
        out << p.texts();
    return out;
}

// A4 portrait, margins of 10 mm, one pass unless a test asks for two.
inline void basicSettings(Report &report)
{
    // Only the margins and the document name are set; every other setting keeps its ReportSettings
    // default.
    ReportSettings &s = report.settings();
    s.margins = Margins{10, 10, 10, 10};
    s.documentName = QStringLiteral("Teste");
}

} // namespace enginetest
