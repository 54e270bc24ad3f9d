#pragma once
// One report data source as declared: what it selects, under which master, what it offers
// and through which pipeline. The tables of these entries are the whole declaration of the
// report form's data side; ReportDataSources builds the live datasets and pipelines from them.
#include <QString>
#include <vector>

namespace corvelle::reports {

struct SourceSpec {
    QString name = {};          // the data source, as layouts and handlers know it (quExames)
    QString master = {};        // the source whose current record gives the parameters; empty: none
    QString pipeline = {};      // the pipeline's component name; empty: no pipeline
    QString userName = {};      // the pipeline's user name when it differs from the component name
    QString pipelineMaster = {}; // the master pipeline a layout traverses it under; empty: none
    QString calcHandler = {};   // the calculation event that fills its calculated fields
    QString sql = {};           // sent to the server as it stands
    QString fields = {};        // compact field list (reports/data/FieldList.h)
};

// The sources the laudo prints from, and the three its guide-form fields read.
const std::vector<SourceSpec> &laudoSources();
// The exam's other details offered to templates: fragments, every image, techniques,
// signatures, diary, batches, billing, material, history.
const std::vector<SourceSpec> &examDetailSources();
// The sources with no master: labels, batches, pending list, old results, templates.
const std::vector<SourceSpec> &listSources();

// All of them, in declaration order (which is also the order a master refreshes its details).
std::vector<SourceSpec> allSources();

} // namespace corvelle::reports
