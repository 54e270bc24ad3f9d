#pragma once
// How content flows over pages: where a fragment is cut when the page has no more room, and
// where a place in content not yet on any page will land. The paginator cuts with the first;
// handlers of bands deep inside sub-reports ask the second, so that they see the page and the
// room their band will really get, past the cuts and given-up pages before it.
#include "reports/engine/Fragment.h"

namespace corvelle::reports::engine {

// Content that cannot fit even on an empty page is cut by at least this much per page, so
// that a layout always ends.
inline constexpr double kMinimumProgressMm = 1.0;

// Where to cut the part of a fragment that starts at from and must end by end, with avail mm
// left on the page: a negative value when it is better moved whole to a fresh page.
double cutForPage(const Fragment &fragment, double from, double end, double avail, bool splittable, bool pageHasBody);

struct PageFrame {
    int page = 0;          // the page the fragment starts on
    double cursor = 0;     // where on it the fragment starts
    double limit = 0;      // where the body ends on every page
    double bodyTop = 0;    // where the body starts on the pages after
    bool pageHasBody = false;
};

struct Landing {
    int page = 0;
    double y = 0;
};

// Where the place target of the fragment lands when the fragment is paginated from the frame:
// cut where the paginator would cut it, and a new page at each forced break up to and at target.
Landing landingOf(const Fragment &fragment, double target, const PageFrame &frame);

} // namespace corvelle::reports::engine
