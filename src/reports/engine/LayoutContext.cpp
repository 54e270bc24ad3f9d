/*
 * Holds what one layout pass shares and answers the layout's questions through it. The constructor
 * fills in the cache, text measurer and print time that the environment leaves out. Data lookups
 * go to the registry's pipelines, with group-footer snapshots taking precedence. Pictures and rich
 * texts are read once per key into a cache that several passes may share. Events go to the handler
 * registry, and unregistered names become deduplicated warnings.
 */
#include "reports/engine/LayoutContext.h"

#include "platform/Clock.h"
#include "reports/engine/PictureFile.h"
#include "reports/engine/Pipeline.h"
#include "reports/engine/PipelineRegistry.h"
#include "reports/engine/TextMeasurer.h"
#include "reports/engine/Units.h"

#include <QTextDocument>
#include <cmath>

namespace corvelle::reports::engine {

LayoutContext::LayoutContext(Report &report, const LayoutEnvironment &env, int pass, int knownPageCount,
                             LayoutCache *cache)
    : m_report(report), m_env(env), m_pass(pass), m_knownPageCount(knownPageCount), m_cache(cache)
{
    // Without a shared cache the context owns one, so pictures and texts are then cached for this
    // pass only.
    if (!m_cache) {
        m_ownCache = std::make_unique<LayoutCache>();
        m_cache = m_ownCache.get();
    }
    if (env.measurer) {
        m_measurer = env.measurer;
    } else {
        m_ownMeasurer = std::make_unique<QtTextMeasurer>();
        m_measurer = m_ownMeasurer.get();
    }
    // Read once, so every text of the pass that shows the print time shows the same moment.
    m_printTime = env.clock ? env.clock->now() : QDateTime::currentDateTime();
}

LayoutContext::~LayoutContext() = default;

Pipeline *LayoutContext::pipeline(const QString &name) const
{
    return m_env.pipelines ? m_env.pipelines->find(name) : nullptr;
}

Pipeline *LayoutContext::usePipeline(const QString &name)
{
    // An empty name means no pipeline is bound, which is not worth a warning.
    if (name.isEmpty())
        return nullptr;
    Pipeline *p = pipeline(name);
    if (!p) {
        warn(QStringLiteral("Pipeline \"%1\" não registrado").arg(name));
        return nullptr;
    }
    // An open pipeline is left as it is, so its current record is not disturbed.
    if (!p->isOpen())
        p->open();
    return p;
}

QVariant LayoutContext::value(const DataBinding &binding) const
{
    Pipeline *p = pipeline(binding.pipeline);
    if (!p)
        return {};
    // A frozen pipeline answers from its snapshot alone, matching field names case-insensitively;
    // a field missing from the snapshot gives an empty value, not the live one.
    auto frozen = m_frozen.constFind(p);
    if (frozen != m_frozen.constEnd()) {
        for (auto it = frozen->constBegin(); it != frozen->constEnd(); ++it)
            if (it.key().compare(binding.field, Qt::CaseInsensitive) == 0)
                return it.value();
        return {};
    }
    // Past its end a pipeline still gives its last record: a page header printed after a
    // sub-report walked the pipeline shows the record it showed before.
    if (!p->isOpen())
        return {};
    return p->value(binding.field);
}

QString LayoutContext::displayFormatOf(const DataBinding &binding) const
{
    Pipeline *p = pipeline(binding.pipeline);
    return p ? p->field(binding.field).displayFormat : QString();
}

void LayoutContext::freeze(Pipeline *p)
{
    // A closed pipeline or one past its end is not snapshotted, so value() keeps reading it live.
    if (!p || !p->isOpen() || p->eof())
        return;
    QHash<QString, QVariant> values;
    for (const FieldDef &f : p->fields())
        values.insert(f.name, p->value(f.name));
    m_frozen.insert(p, values);
}

void LayoutContext::unfreeze(Pipeline *p)
{
    m_frozen.remove(p);
}

// A picture that cannot be read gives an empty image area and no error: image rows whose
// file is missing are normal.
QImage LayoutContext::loadImage(const QString &fileName)
{
    return loadPicture(fileName, QSizeF()).image;
}

Picture LayoutContext::loadPicture(const QString &fileName, const QSizeF &frameMm)
{
    if (fileName.trimmed().isEmpty())
        return {};
    QSize limit;
    // A limit is set only with a positive resolution and a frame of positive width and height.
    // Otherwise it stays an empty size, the same key loadImage uses. Example: at 10 px per mm, a
    // frame 20.05 mm wide gives ceil(200.5) + 1 = 202 px.
    if (m_env.pictureDpi > 0 && frameMm.width() > 0 && frameMm.height() > 0) {
        // The printed size never exceeds the frame; the painter rounds it to whole pixels.
        const double px = m_env.pictureDpi / kMmPerInch;
        limit = QSize(int(std::ceil(frameMm.width() * px)) + 1, int(std::ceil(frameMm.height() * px)) + 1);
    }
    // Entries are keyed by file name and then by limit, so a file printed in frames of different
    // sizes is read once per size.
    std::vector<LayoutCache::PictureEntry> &entries = m_cache->pictures[fileName];
    for (const LayoutCache::PictureEntry &e : entries)
        if (e.limit == limit)
            return e.picture;
    Picture picture;
    picture.image = readPictureFile(fileName, limit, &picture.fullSize);
    entries.push_back({limit, picture});
    return picture;
}

LaidOutRichText LayoutContext::layOutRichText(const QString &text, const QFont &defaultFont, double widthMm)
{
    std::vector<LayoutCache::RichTextEntry> &entries = m_cache->richTexts[text];
    // A hit needs the exact width and a font equal both as an object and by key.
    for (const LayoutCache::RichTextEntry &e : entries)
        if (e.widthMm == widthMm && e.font == defaultFont && e.font.key() == defaultFont.key())
            return e.laidOut;
    LaidOutRichText laidOut;
    laidOut.document = richText(text, defaultFont);
    laidOut.metrics = measurer().layoutRichText(*laidOut.document, widthMm);
    entries.push_back({defaultFont, widthMm, laidOut});
    return laidOut;
}

std::shared_ptr<QTextDocument> LayoutContext::richText(const QString &text, const QFont &defaultFont) const
{
    std::shared_ptr<QTextDocument> doc;
    if (m_env.richText)
        doc = m_env.richText(text, defaultFont);
    // A converter that returns no document falls back to the project's reader.
    if (!doc)
        doc = richTextDocument(text, defaultFont);
    return doc;
}

void LayoutContext::raise(ReportObject &sender, const QString &event)
{
    QStringList missing;
    raiseEvent(m_report, sender, event, m_env.handlers, m_env.pipelines, m_probe, &missing);
    // warn drops repeats, so a handler missing on every band gives one warning.
    for (const QString &name : missing)
        warn(QStringLiteral("Handler \"%1\" não registrado").arg(name));
}

void LayoutContext::checkCancel() const
{
    if (m_env.cancelRequested && m_env.cancelRequested())
        throw LayoutCancelled{};
}

double LayoutContext::generationOffset() const
{
    // With no sub-report offset pushed, the sum is 0.
    double sum = 0;
    for (double o : m_offsets)
        sum += o;
    return sum;
}

} // namespace corvelle::reports::engine
