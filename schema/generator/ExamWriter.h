/*
 * ExamWriter is built once over an open transaction, the catalogue, the patient list, an image
 * folder and a reference date. write then takes one ExamPlan at a time. Its private steps each
 * receive an ExamContext made by context, and the owned SectionWriter gets the per-piece work.
 * collectRows and rows report what has been inserted.
 */
#pragma once
// One exam with its request, its bill, its signers, its events and notes; the per-piece rows
// go through SectionWriter.
#include "schema/generator/Catalogue.h"
#include "schema/generator/DemoImages.h"
#include "schema/generator/ExamPlan.h"
#include "schema/generator/SectionWriter.h"
#include "schema/generator/TableWriter.h"

#include <QDate>
#include <memory>
#include <vector>

namespace corvelle::schema {

class ExamWriter {
public:
    ExamWriter(db::Transaction &transaction, const Catalogue &catalogue, const std::vector<PatientInfo> &patients,
               ImagesFolder &images, QDate today);

    void write(db::Transaction &transaction, DemoRandom &random, const ExamPlan &plan);
    void collectRows(QMap<QString, qint64> &rows) const;
    qint64 rows() const;

private:
    ExamContext context(DemoRandom &random, const ExamPlan &plan) const;
    void writeExam(db::Transaction &tx, DemoRandom &random, const ExamContext &exam);
    void writeRequest(db::Transaction &tx, DemoRandom &random, const ExamContext &exam);
    void writeBilling(db::Transaction &tx, DemoRandom &random, const ExamContext &exam);
    void writeSigners(db::Transaction &tx, DemoRandom &random, const ExamContext &exam);
    void writeEvents(db::Transaction &tx, DemoRandom &random, const ExamContext &exam);
    void writeNotes(db::Transaction &tx, DemoRandom &random, const ExamContext &exam);
    QString card(DemoRandom &random, const ExamContext &exam) const;

    // Held by reference, so the catalogue and the patient vector must outlive the writer.
    const Catalogue &m_catalogue;
    const std::vector<PatientInfo> &m_patients;
    QDate m_today;
    SectionWriter m_sections;
    // Owns its TableWriter objects through unique_ptr, so they are destroyed with the writer.
    std::vector<std::unique_ptr<TableWriter>> m_all;
    TableWriter *m_exams, *m_requests, *m_procedures, *m_signers, *m_events, *m_materials, *m_entries;
    TableWriter *m_diary, *m_messages, *m_moves;
    // These counters carry over from one write call to the next: the barcode starts at 100000 and
    // the others at 1.
    int m_barcode = 100000;
    int m_nextMaterial = 1, m_nextEntry = 1, m_nextNote = 1, m_nextMessage = 1;
};

} // namespace corvelle::schema
