/*
 * Builds every declared data source as a live dataset on the data module's trFBTalvora. A second
 * pass then wires masters, lookups, calculation events and pipelines, because any of them may name
 * a source declared later. Names are matched without regard to case: find returns null when
 * nothing matches, while dataset throws. Once built, the form calls openOnCreate, then selectExam
 * for each exam. ReabrirConsultas re-runs the open sources in a fixed order.
 */
#include "reports/data/ReportDataSources.h"

#include "db/DataModule.h"
#include "db/Dataset.h"
#include "reports/data/CalcHandlers.h"
#include "reports/data/FieldList.h"
#include "reports/data/SourceSpec.h"

#include <stdexcept>

namespace corvelle::reports {

using namespace Qt::StringLiterals;

ReportDataSources::ReportDataSources(ReportServices services)
    : m_services(services), m_pptpCapsEtq(u"pptpCapsEtq"_s, u"tpCapsEtq"_s)
{
    const std::vector<SourceSpec> sources = allSources();
    std::vector<FieldList> fieldLists;
    for (const SourceSpec &source : sources) {
        m_datasets.push_back(std::make_unique<db::Dataset>(source.name, m_services.dm.trFBTalvora, source.sql));
        // Captures the data module by reference, so the module must outlive these datasets; each
        // statement is prepared through it on the transaction passed in at run time.
        m_datasets.back()->setStatementSource([&dm = m_services.dm](db::Transaction &tx, const QString &sql) {
            return dm.preparedStatement(tx, sql);
        });
        // Field lists are parsed now but applied in the second loop, where lookups can point at
        // datasets declared after this one.
        fieldLists.push_back(parseFieldList(source.fields));
    }
    // Masters, lookups and handlers name other sources, so they are wired once all exist;
    // a master's details refresh in declaration order.
    for (size_t i = 0; i < sources.size(); ++i) {
        const SourceSpec &source = sources[i];
        db::Dataset &ds = *m_datasets[i];
        if (!source.master.isEmpty())
            ds.setMaster(&dataset(source.master));
        FieldList &list = fieldLists[i];
        // Each lookup is matched to fields by name, and one naming no field is dropped without
        // notice; dataset() throws std::out_of_range if the lookup's source is not declared.
        for (const LookupDecl &l : list.lookups)
            for (db::FieldDef &f : list.fields)
                if (f.name == l.field)
                    f.lookup = {&dataset(l.source), l.key, l.key, l.result};
        ds.setFields(std::move(list.fields));
        if (!source.calcHandler.isEmpty()) {
            // An unknown event name gives an empty handler, and the constructor throws
            // std::logic_error, so a misspelt event stops the form from being built.
            db::Dataset::CalcHandler handler = calcHandler(source.calcHandler, *this);
            if (!handler)
                throw std::logic_error(("No calculation event " + source.calcHandler).toStdString());
            ds.setCalcHandler(std::move(handler), source.calcHandler);
        }
        if (!source.pipeline.isEmpty())
            m_pipelines.push_back(std::make_unique<DatasetPipeline>(ds, source.pipeline, source.userName));
    }
    // Runs after every pipeline exists, because a master pipeline may be declared after its
    // detail.
    for (const SourceSpec &source : sources)
        if (!source.pipelineMaster.isEmpty())
            pipeline(source.pipeline)->setMaster(pipeline(source.pipelineMaster));

    m_pptpCapsEtq.setFields({{u"Número"_s, 13}, {u"Cápsula"_s, 10}, {u"Local"_s, 10}});
    // Database pipelines are registered in declaration order, and the label-file pipeline comes
    // last.
    for (const auto &p : m_pipelines)
        m_registry.add(p.get());
    m_registry.add(&m_pptpCapsEtq);
}

ReportDataSources::~ReportDataSources() = default;

db::Dataset *ReportDataSources::find(QStringView name) const
{
    // A linear scan; if two sources share a name ignoring case, the first declared wins.
    for (const auto &d : m_datasets)
        if (QStringView(d->name()).compare(name, Qt::CaseInsensitive) == 0)
            return d.get();
    return nullptr;
}

db::Dataset &ReportDataSources::dataset(QStringView name) const
{
    db::Dataset *d = find(name);
    if (!d)
        throw std::out_of_range(("No report data source " + name.toString()).toStdString());
    return *d;
}

std::vector<db::Dataset *> ReportDataSources::datasets() const
{
    std::vector<db::Dataset *> out;
    for (const auto &d : m_datasets)
        out.push_back(d.get());
    return out;
}

DatasetPipeline *ReportDataSources::pipeline(QStringView componentName) const
{
    for (const auto &p : m_pipelines)
        if (QStringView(p->name()).compare(componentName, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

void ReportDataSources::openOnCreate()
{
    dataset(u"quLotesDet").open();
    dataset(u"quPatologista").open();
    db::Dataset &fragmentos = dataset(u"quFragmentos");
    // Gives quFragmentos the SQL declared under the same name among the exam detail sources; if no
    // name matches, its SQL stays as it was built.
    for (const SourceSpec &source : examDetailSources())
        if (source.name == fragmentos.name())
            fragmentos.setSql(source.sql);
    db::Dataset &exames = dataset(u"quExames");
    // Closing before binding makes the next open() run the query with the new parameter.
    exames.close();
    exames.setParam(u"NUMEXAME"_s, QString());
    exames.open();
}

void ReportDataSources::selectExam(const QString &numeroExame)
{
    db::Dataset &exames = dataset(u"quExames");
    exames.close();
    exames.setParam(u"NUMEXAME"_s, numeroExame);
    exames.open();
}

const QStringList &ReportDataSources::ordemReabrirConsultas()
{
    // A static local built on the first call and shared by every instance; each name must be a
    // declared source, since ReabrirConsultas looks them up through dataset(), which throws
    // otherwise.
    static const QStringList order = {
        u"quExames"_s, u"quRequisicoes"_s, u"quMacroscopias"_s, u"quMicroscopias"_s, u"quConclusoes"_s,
        u"quMedicos"_s, u"quPacientes"_s, u"quImagensMacro"_s, u"quImagensMicro"_s, u"quImagensConc"_s,
        u"quImagens"_s, u"quFragmentos"_s, u"quMorfo"_s, u"quProcedimento"_s, u"quProcedencia"_s,
        u"quQtdProcedimentos"_s, u"quCitologia"_s, u"quDiario"_s, u"quDescCod"_s, u"quRelatorioPendentes"_s,
        u"quLotesDet"_s, u"quLotes"_s, u"quLotesResu"_s, u"quEtqLam"_s, u"quDiarioExibirnolaudoAssinado"_s,
        u"quLancamentos"_s, u"quEnvioSubetapa"_s, u"quMedicoAuxiliar"_s, u"quOutrasTecnicas"_s,
        u"quColocaracaoEspecial"_s, u"quAnticorpos"_s, u"quExamesEntradaSaida"_s, u"quExamesMensagem"_s};
    return order;
}

void ReportDataSources::ReabrirConsultas()
{
    for (const QString &name : ordemReabrirConsultas()) {
        db::Dataset &d = dataset(name);
        // A source that is closed is skipped, not opened.
        if (d.isOpen())
            d.reopen();
    }
}

} // namespace corvelle::reports
