#pragma once
// The part of a report that runs over one pipeline: title, column header, groups, detail,
// column footer and summary. The main report has one; each sub-report has its own.
#include "reports/engine/Band.h"

#include <vector>

namespace corvelle::reports::engine {

// A group prints its header when the value of its field changes and its footer before that.
struct Group {
    QString name;
    QString pipeline; // empty: the body's pipeline
    QString field;
    bool startNewPage = false;
    std::unique_ptr<Band> header;
    std::unique_ptr<Band> footer;
};

// A column of a multi-column sub-report: left edge and width within the sub-report.
struct Column {
    double leftMm = 0;
    double widthMm = 0;
    bool operator==(const Column &) const = default;
};

class ReportBody {
public:
    // Without a pipeline the detail band prints once, with no data.
    QString pipeline() const { return m_pipeline; }
    void setPipeline(const QString &name) { m_pipeline = name; }
    // When the pipeline has no records the body prints nothing, unless this is set.
    bool printWhenEmpty() const { return m_printWhenEmpty; }
    void setPrintWhenEmpty(bool on) { m_printWhenEmpty = on; }

    Band *title() const { return m_title.get(); }
    Band *columnHeader() const { return m_columnHeader.get(); }
    Band *detail() const { return m_detail.get(); }
    Band *columnFooter() const { return m_columnFooter.get(); }
    Band *summary() const { return m_summary.get(); }
    Band *band(BandKind kind) const;
    // Creates (or replaces) the band of that kind; groups' bands are made through addGroup.
    Band *setBand(BandKind kind, double heightMm, const QString &name = {});
    void setBand(BandKind kind, std::unique_ptr<Band> band);

    std::vector<Group> &groups() { return m_groups; }
    const std::vector<Group> &groups() const { return m_groups; }
    Group &addGroup(const QString &field, double headerMm, double footerMm);

    // Empty: one column the width of the body. Cells are filled left to right.
    const std::vector<Column> &columns() const { return m_columns; }
    void setColumns(std::vector<Column> columns) { m_columns = std::move(columns); }

    std::vector<Band *> bands() const; // every band, groups included, in print order

private:
    QString m_pipeline;
    bool m_printWhenEmpty = false;
    std::unique_ptr<Band> m_title, m_columnHeader, m_detail, m_columnFooter, m_summary;
    std::vector<Group> m_groups;
    std::vector<Column> m_columns;
};

} // namespace corvelle::reports::engine
