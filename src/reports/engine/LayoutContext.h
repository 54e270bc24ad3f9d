#pragma once
// The state one layout pass shares between its parts: resolved environment, data lookups,
// picture cache, events, and where on the page the band being generated will land.
#include "reports/engine/Handlers.h"
#include "reports/engine/LayoutCache.h"
#include "reports/engine/LayoutEnvironment.h"
#include "reports/engine/Fragment.h"
#include "reports/engine/Primitives.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QVariant>

namespace corvelle::reports::engine {

class Pipeline;
class TextMeasurer;

// Thrown inside a pass when the host asks to stop; the engine catches it.
struct LayoutCancelled {};

class LayoutContext {
public:
    // The cache, when given, is shared with the other passes of the same print.
    LayoutContext(Report &report, const LayoutEnvironment &env, int pass, int knownPageCount,
                  LayoutCache *cache = nullptr);
    ~LayoutContext();

    Report &report() const { return m_report; }
    const LayoutEnvironment &env() const { return m_env; }
    const TextMeasurer &measurer() const { return *m_measurer; }
    QDateTime printTime() const { return m_printTime; }
    int pass() const { return m_pass; }
    int knownPageCount() const { return m_knownPageCount; }

    Pipeline *pipeline(const QString &name) const;
    // Opens a closed pipeline the layout uses; unknown names become warnings.
    Pipeline *usePipeline(const QString &name);
    QVariant value(const DataBinding &binding) const;
    QString displayFormatOf(const DataBinding &binding) const;
    // While a group footer prints, the record before the break stands for its pipeline.
    void freeze(Pipeline *pipeline);
    void unfreeze(Pipeline *pipeline);

    QImage loadImage(const QString &fileName);
    // The picture for an area of frameMm: reduced when the environment allows it.
    Picture loadPicture(const QString &fileName, const QSizeF &frameMm);
    std::shared_ptr<QTextDocument> richText(const QString &text, const QFont &defaultFont) const;
    // The rich text read and laid out for the width; the same text, font and width give the
    // same document for the rest of the print.
    LaidOutRichText layOutRichText(const QString &text, const QFont &defaultFont, double widthMm);

    void setProbe(LayoutProbe *probe) { m_probe = probe; }
    LayoutProbe *probe() const { return m_probe; }
    void raise(ReportObject &sender, const QString &event);
    void checkCancel() const;

    // A handler gave up the rest of the page: what comes next starts a new one.
    void requestPageBreak() { m_pageBreakRequested = true; }
    bool takePageBreakRequest()
    {
        const bool r = m_pageBreakRequested;
        m_pageBreakRequested = false;
        return r;
    }

    // Where the content being generated will land: the page y of the band being generated
    // plus the offsets of the sub-reports it is inside.
    void pushOffset(double mm) { m_offsets.push_back(mm); }
    void popOffset() { m_offsets.pop_back(); }
    double generationOffset() const;

    // Content of the band being generated that is laid out but not yet on a page: the bands a
    // sub-report collected so far, the components of a band already laid out. Each starts at
    // top, in generationOffset()'s coordinates. The paginator reads them to tell where what
    // comes next will land; they are withdrawn, last first, before they move or go.
    struct PendingContent {
        const Fragment *fragment;
        double top;
    };
    void addPending(const Fragment *fragment, double top) { m_pending.push_back({fragment, top}); }
    void withdrawPending(size_t count) { m_pending.resize(m_pending.size() - std::min(count, m_pending.size())); }
    const std::vector<PendingContent> &pending() const { return m_pending; }
    bool pageBreakRequested() const { return m_pageBreakRequested; }

    QStringList &warnings() { return m_warnings; }
    void warn(const QString &w)
    {
        if (!m_warnings.contains(w))
            m_warnings << w;
    }

private:
    Report &m_report;
    const LayoutEnvironment &m_env;
    int m_pass;
    int m_knownPageCount;
    std::unique_ptr<TextMeasurer> m_ownMeasurer;
    const TextMeasurer *m_measurer;
    QDateTime m_printTime;
    LayoutProbe *m_probe = nullptr;
    QHash<const Pipeline *, QHash<QString, QVariant>> m_frozen;
    std::unique_ptr<LayoutCache> m_ownCache;
    LayoutCache *m_cache;
    std::vector<double> m_offsets;
    std::vector<PendingContent> m_pending;
    QStringList m_warnings;
    bool m_pageBreakRequested = false;
};

} // namespace corvelle::reports::engine
