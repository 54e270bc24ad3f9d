#pragma once
// Exams with pieces and fragments for the drafts and the label sheets, on the report form over
// a real lab database; the capsule label file as the draft's handler writes it; and the first
// page of each printed layout kept as a PNG image for a person to look at.
#include "LaudoFixture.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "reports/engine/Handlers.h"
#include "support/LabRows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <vector>

struct FragmentRow {
    int piece = 1;
    int number = 1;
    QString group = QStringLiteral("Pele");
    QString region;
    QString recut; // "X" for a recut fragment
    int capsules = 1;
    corvelle::db::Value quantity = 1;
};

struct DraftFixture : LaudoFixture {
    // The exam with one piece per description, REPRESENTACAO of each piece as given (or NULL)
    // and its fragments.
    void writeExam(const QString &exam, const QStringList &descriptions, const std::vector<FragmentRow> &fragments,
                   const QStringList &representation = {})
    {
        corvelle::testing::ExamRows rows;
        rows.number = exam;
        rows.pieces.clear();
        for (const QString &d : descriptions)
            rows.pieces.push_back({corvelle::testing::rtf(d), corvelle::db::Value(),
                                   corvelle::testing::rtf(QStringLiteral("Conclusão de ") + d)});
        corvelle::testing::insertExam(dm.dbFBTalvora, rows);
        corvelle::db::Transaction tx(dm.dbFBTalvora);
        for (int p = 0; p < representation.size(); ++p)
            corvelle::db::execute(tx, QStringLiteral("update MACROSCOPIAS set REPRESENTACAO = :R where NUMEXAME = :N and PECA = :P"),
                                  {{"R", representation[p]}, {"N", exam}, {"P", p + 1}});
        for (const FragmentRow &f : fragments)
            corvelle::testing::insertRow(
                tx, QStringLiteral("FRAGMENTOS"),
                {{"NUMEXAME", exam}, {"MACROPECA", f.piece}, {"FRAG_NR_FRAGMENTO", f.number}, {"GRUPO", f.group},
                 {"REGIAO", f.region}, {"RECORTE", f.recut.isEmpty() ? corvelle::db::Value() : corvelle::db::Value(f.recut)},
                 {"CAPSQTD", f.capsules}, {"QTD", f.quantity}});
        tx.commit();
    }

    // The capsule label file's path, as the form's draft handlers name it.
    QString labelFile() const { return programFolder + QStringLiteral("Rascunho-Administrador.txt"); }

    // Raises a handler of the form by its name, as a layout binding it would.
    static void raise(corvelle::reports::TfmRelatorios &form, const QString &handler, corvelle::reports::engine::Report &report)
    {
        const corvelle::reports::engine::Handler *h = form.handlers().find(handler);
        QVERIFY2(h, qPrintable(handler));
        corvelle::reports::engine::EventContext ctx(report, &form.data().pipelines(), &report, QStringLiteral("beforePrint"));
        (*h)(ctx);
    }

    // The label file of the exam on the open form, as the draft writes it before it prints.
    static void writeLabels(corvelle::reports::TfmRelatorios &form, const QString &exam)
    {
        QVERIFY(form.AbrirExame(exam));
        raise(form, QStringLiteral("RascRep2BeforePrint"), *form.report(QStringLiteral("RascRep2")));
    }

    // The file's lines (Windows-1252, CR LF after each).
    static QStringList fileLines(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no file>")};
        const QString text = QString::fromLatin1(f.readAll());
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
};
