#include "reports/engine/PageFlow.h"

#include "reports/engine/Units.h"

#include <algorithm>

namespace corvelle::reports::engine {

double cutForPage(const Fragment &fragment, double from, double end, double avail, bool splittable, bool pageHasBody)
{
    double cut = splittable ? fragment.bestBreak(from, from + avail) : -1;
    if (cut > from + kMmEpsilon)
        return cut;
    if (pageHasBody)
        return -1;
    // Taller than an empty page: cut where the page ends, so that nothing reaches into the
    // footer; the rest goes on the next page.
    return std::min(end, from + std::max(avail, kMinimumProgressMm));
}

Landing landingOf(const Fragment &fragment, double target, const PageFrame &frame)
{
    Landing at{frame.page, frame.cursor};
    bool pageHasBody = frame.pageHasBody;
    double from = 0;
    auto nextPage = [&] {
        ++at.page;
        at.y = frame.bodyTop;
        pageHasBody = false;
    };
    // Every turn either ends or moves to another page; a page limit keeps a broken frame finite.
    for (int turn = 0; turn < 100000; ++turn) {
        const double avail = frame.limit - at.y;
        double forced = -1;
        for (double f : fragment.forcedBreaks())
            if (f > from + kMmEpsilon && f <= target + kMmEpsilon && (forced < 0 || f < forced))
                forced = f;
        const double end = forced > 0 ? forced : target;
        if (end - from <= avail + kMmEpsilon) {
            if (forced < 0) {
                at.y += target - from;
                return at;
            }
            from = forced;
            nextPage();
            continue;
        }
        const double cut = cutForPage(fragment, from, end, avail, true, pageHasBody);
        if (cut >= 0)
            from = cut;
        nextPage();
    }
    return at;
}

} // namespace corvelle::reports::engine
