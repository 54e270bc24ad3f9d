#pragma once
// The laboratory's fixed tables: company, doctors, origins, insurers, exam types, procedures
// and prices, Talvora users with groups and permissions, settings, report templates,
// additional techniques, materials and workflow sub-stages. The exams refer to these by name.
#include "schema/generator/DemoRandom.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvelle::db { class Transaction; }

namespace corvelle::schema {

struct Technique {
    int id;
    QChar kind; // 'A' antibody, 'C' special stain, 'O' other
};

struct ExamTypeInfo {
    QString sigla;
    QStringList procedures; // PROCEDIMENTOS siglas billed for this type, most usual first
};

struct Catalogue {
    QStringList doctorCrms;
    QStringList origins;
    QStringList insurers;        // insurers[0] is Unimed
    std::vector<int> insurerWeights;
    QString unimed;
    std::vector<ExamTypeInfo> examTypes;
    QString textOnlyProcedure;   // a procedure whose code holds no digit
    QStringList pathologists;    // SEGUSUARIOS ids that sign laudos
    QStringList pathologistNames;
    QStringList cytotechnicians;
    QStringList technicians;
    QStringList receptionists;
    std::vector<Technique> techniques;
    QString breastModel;         // TEMPLATES name of the laudo model for breast pieces
    QStringList materials;       // MATERIAL rows
    int subStages = 0;           // SUBETAPAS ids 1..subStages
};

// The security action ids Talvora knows, by number 0 to 87.
const QStringList &securityActions();

// Writes every fixed table in transaction; rows counts rows per table.
Catalogue writeCatalogue(db::Transaction &transaction, DemoRandom &random, int doctors,
                         QMap<QString, qint64> &rows);

} // namespace corvelle::schema
