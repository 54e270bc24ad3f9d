#pragma once
// A laid-out band (or any part of one) before it meets the page: primitives grouped into
// atoms, each with the places where it may be cut between two pages. A memo may be cut
// between its lines, a background anywhere, a picture nowhere.
#include "reports/engine/Primitives.h"

#include <vector>

namespace corvelle::reports::engine {

struct Atom {
    double top = 0;
    double bottom = 0;
    bool free = false;          // may be cut anywhere (fills and outlines)
    std::vector<double> breaks; // cuts allowed inside, in fragment coordinates
    std::vector<Primitive> items;
};

class Fragment {
public:
    double height() const { return m_height; }
    void setHeight(double h) { m_height = h; }
    const std::vector<Atom> &atoms() const { return m_atoms; }
    const std::vector<double> &forcedBreaks() const { return m_forced; }
    bool isEmpty() const { return m_atoms.empty(); }

    void addAtom(Atom atom);
    void addForcedBreak(double y) { m_forced.push_back(y); }
    // Adds another fragment's atoms moved by (dx, dy); the height is not changed.
    void append(const Fragment &other, double dx, double dy);
    // Drops what starts at or below y (content of a fixed-height band that does not fit).
    void clipTo(double y);

    bool canBreakAt(double y) const;
    // The lowest place in (from, limit] where the fragment may be cut, or a negative value.
    double bestBreak(double from, double limit) const;
    // The first forced page break in (from, to), or a negative value.
    double forcedBreakIn(double from, double to) const;
    // The primitives of the part [from, to), in fragment coordinates.
    std::vector<Primitive> slice(double from, double to) const;

private:
    double m_height = 0;
    std::vector<Atom> m_atoms;
    std::vector<double> m_forced;
};

} // namespace corvelle::reports::engine
