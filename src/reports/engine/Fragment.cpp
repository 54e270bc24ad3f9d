/*
 * Applies a fragment's page-cutting rules. Atoms are shifted when fragments are nested and clipped
 * for fixed-height bands. canBreakAt decides whether one y may be cut, bestBreak searches
 * candidates from the bottom of the range upward, and slice hands out the primitives of each part.
 * All comparisons use a kMmEpsilon tolerance.
 */
#include "reports/engine/Fragment.h"

#include "reports/engine/Units.h"

#include <algorithm>
#include <cmath>

namespace corvelle::reports::engine {

// Sorting here keeps every stored atom's breaks in ascending order.
void Fragment::addAtom(Atom atom)
{
    std::sort(atom.breaks.begin(), atom.breaks.end());
    m_atoms.push_back(std::move(atom));
}

void Fragment::append(const Fragment &other, double dx, double dy)
{
    // Atoms are copied and shifted; forced breaks move by dy only, and the caller sets the height.
    for (Atom a : other.m_atoms) {
        a.top += dy;
        a.bottom += dy;
        for (double &b : a.breaks)
            b += dy;
        for (Primitive &p : a.items)
            translatePrimitive(p, dx, dy);
        m_atoms.push_back(std::move(a));
    }
    for (double f : other.m_forced)
        m_forced.push_back(f + dy);
}

void Fragment::clipTo(double y)
{
    // Atoms starting at or below y are removed, but zero-height atoms are kept. With y=50, an atom
    // spanning 55–60 goes, while one spanning 40–60 stays and is cut to 40–50.
    std::erase_if(m_atoms, [y](const Atom &a) { return a.top >= y - kMmEpsilon && a.bottom > a.top; });
    for (Atom &a : m_atoms) {
        if (a.bottom <= y)
            continue;
        a.bottom = y;
        // Inside a cut atom, items starting below y are dropped; rectangles and rich text are
        // shortened to end at y.
        std::erase_if(a.items, [y](const Primitive &p) { return primitiveBounds(p).top() >= y - kMmEpsilon; });
        for (Primitive &p : a.items) {
            if (auto r = std::get_if<RectItem>(&p))
                r->rect.setBottom(std::min(r->rect.bottom(), y));
            else if (auto rt = std::get_if<RichTextItem>(&p))
                rt->rect.setBottom(std::min(rt->rect.bottom(), y));
        }
    }
    std::erase_if(m_forced, [y](double f) { return f >= y; });
}

bool Fragment::canBreakAt(double y) const
{
    for (const Atom &a : m_atoms) {
        // A y only matters when it lies strictly inside a non-free atom, and then one of that
        // atom's breaks must match it. For an atom spanning 10–30 with breaks {15, 20, 25}: 20
        // passes, 22 fails, and 10 or 30 pass as edges.
        if (y <= a.top + kMmEpsilon || y >= a.bottom - kMmEpsilon || a.free)
            continue;
        const bool allowed = std::any_of(a.breaks.begin(), a.breaks.end(),
                                         [y](double b) { return std::abs(b - y) <= kMmEpsilon; });
        if (!allowed)
            return false;
    }
    return true;
}

double Fragment::bestBreak(double from, double limit) const
{
    // limit itself is always a candidate, so a cut there wins when no atom straddles it.
    std::vector<double> candidates;
    candidates.push_back(limit);
    auto consider = [&](double y) {
        if (y > from + kMmEpsilon && y <= limit + kMmEpsilon)
            candidates.push_back(std::min(y, limit));
    };
    for (const Atom &a : m_atoms) {
        consider(a.top);
        consider(a.bottom);
        for (double b : a.breaks)
            consider(b);
    }
    // Trying the candidates in descending order returns the lowest allowed cut, which keeps the
    // most content on the current page.
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    for (double c : candidates)
        if (c > from + kMmEpsilon && canBreakAt(c))
            return c;
    return -1;
}

double Fragment::forcedBreakIn(double from, double to) const
{
    // The earliest forced break strictly inside the range wins.
    double best = -1;
    for (double f : m_forced)
        if (f > from + kMmEpsilon && f < to - kMmEpsilon && (best < 0 || f < best))
            best = f;
    return best;
}

std::vector<Primitive> Fragment::slice(double from, double to) const
{
    std::vector<Primitive> out;
    for (const Atom &a : m_atoms) {
        // Atoms entirely above the part are skipped unless they have zero height.
        if (a.bottom <= from + kMmEpsilon && a.bottom > a.top)
            continue;
        if (a.top >= to - kMmEpsilon)
            continue;
        for (const Primitive &p : a.items) {
            const QRectF b = primitiveBounds(p);
            // A rectangle in a free atom is clipped to the part, so a background that spans two
            // pages prints on both.
            if (auto r = std::get_if<RectItem>(&p); r && a.free) {
                RectItem cut = *r;
                cut.rect.setTop(std::max(b.top(), from));
                cut.rect.setBottom(std::min(b.bottom(), to));
                if (cut.rect.height() > kMmEpsilon || b.height() <= kMmEpsilon)
                    out.push_back(cut);
                continue;
            }
            // For a rich-text item spanning 40–80 sliced from 60, clipTopMm grows by 20 and the
            // rect becomes 60 to min(80, to).
            if (auto rt = std::get_if<RichTextItem>(&p)) {
                if (b.bottom() <= from + kMmEpsilon || b.top() >= to - kMmEpsilon)
                    continue;
                RichTextItem cut = *rt;
                const double top = std::max(b.top(), from);
                cut.clipTopMm += top - b.top();
                cut.rect.setTop(top);
                cut.rect.setBottom(std::min(b.bottom(), to));
                out.push_back(cut);
                continue;
            }
            // Everything else belongs to the part its top lies in.
            if (b.top() >= from - kMmEpsilon && b.top() < to - kMmEpsilon)
                out.push_back(p);
            else if (b.top() < from - kMmEpsilon && from <= kMmEpsilon)
                out.push_back(p);
        }
    }
    return out;
}

} // namespace corvelle::reports::engine
