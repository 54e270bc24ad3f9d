#pragma once
// The report form's data side: every data source the layouts and templates know by name,
// chained master to detail on the data module's trFBTalvora, their pipelines (registered by
// component and user name), the label text-file pipeline, the calculated fields, and the
// rules for when each source opens and re-runs.
#include "reports/data/DatasetPipeline.h"
#include "reports/data/ReportServices.h"
#include "reports/engine/PipelineRegistry.h"
#include "reports/engine/TextFilePipeline.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace corvelle::db { class Dataset; }

namespace corvelle::reports {

class ReportDataSources {
public:
    // Creates every source closed; nothing touches the database yet.
    explicit ReportDataSources(ReportServices services);
    ~ReportDataSources();
    ReportDataSources(const ReportDataSources &) = delete;
    ReportDataSources &operator=(const ReportDataSources &) = delete;

    const ReportServices &services() const { return m_services; }

    // By the source's name (quExames, quRequisicoes, …), ignoring case. dataset() throws
    // std::out_of_range for a name that is not a source.
    db::Dataset &dataset(QStringView name) const;
    db::Dataset *find(QStringView name) const;
    // Every source, in declaration order.
    std::vector<db::Dataset *> datasets() const;

    // The database pipeline by component name (PipeExames, ppAnticorpos, …); null when none.
    DatasetPipeline *pipeline(QStringView componentName) const;
    // The label lines file read by the label layouts (user name tpCapsEtq).
    engine::TextFilePipeline &pptpCapsEtq() { return m_pptpCapsEtq; }
    // Every pipeline, findable by component or user name.
    engine::PipelineRegistry &pipelines() { return m_registry; }

    // What creating the form opens: the two sources behind the exam's lookup fields, the
    // fragments' text, and the exam source on an empty exam number (no row).
    void openOnCreate();
    // The exam source on one exam number, bound as a parameter (any text is safe); every
    // open detail follows.
    void selectExam(const QString &numeroExame);
    // Re-runs every open source of the fixed list, in its order; closed ones stay closed.
    void ReabrirConsultas();
    static const QStringList &ordemReabrirConsultas();

private:
    ReportServices m_services;
    std::vector<std::unique_ptr<db::Dataset>> m_datasets;
    std::vector<std::unique_ptr<DatasetPipeline>> m_pipelines;
    engine::TextFilePipeline m_pptpCapsEtq;
    engine::PipelineRegistry m_registry;
};

} // namespace corvelle::reports
