/*
 * Holds a table row's section and row as a plain value that compares, sorts, hashes and prints
 * section first; a default path has both at -1 and is invalid.
 */
#pragma once
// A row's place in a table: section and row.
#include <QDebug>
#include <QHashFunctions>

namespace tk {

class IndexPath
{
public:
    constexpr IndexPath() = default;
    // Row comes before section here, as in forRow and item(), so IndexPath(2, 0) is row 2 of
    // section 0.
    constexpr IndexPath(int row, int section) : m_row(row), m_section(section) {}
    static constexpr IndexPath forRow(int row, int section) { return IndexPath(row, section); }

    constexpr int row() const { return m_row; }
    constexpr int section() const { return m_section; }
    constexpr int item() const { return m_row; }
    constexpr bool isValid() const { return m_row >= 0 && m_section >= 0; }

    friend constexpr bool operator==(const IndexPath &, const IndexPath &) = default;
    friend constexpr bool operator<(const IndexPath &a, const IndexPath &b)
    {
        // Orders by section, then row: (row 5, section 0) sorts before (row 0, section 1).
        return a.m_section != b.m_section ? a.m_section < b.m_section : a.m_row < b.m_row;
    }
    friend size_t qHash(const IndexPath &p, size_t seed = 0) { return qHashMulti(seed, p.m_section, p.m_row); }
    friend QDebug operator<<(QDebug d, const IndexPath &p)
    {
        QDebugStateSaver s(d);
        d.nospace() << "IndexPath(" << p.m_section << ", " << p.m_row << ")";
        return d;
    }

private:
    int m_row = -1;
    int m_section = -1;
};

} // namespace tk
