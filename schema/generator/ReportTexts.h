#pragma once
// The texts of one exam as a pathologist would write them: clinical data and diagnosis of the
// request, the material, and per piece the gross (macroscopy), microscopic and conclusion
// descriptions with the topography and morphology codes of the conclusion.
#include "schema/generator/DemoRandom.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace corvelle::schema {

struct PieceTexts {
    QString material;          // what the piece is, for the request's material lists
    QStringList macroscopy;    // paragraphs; "**" marks bold runs
    QStringList microscopy;
    QStringList conclusion;
    QString topography;        // text and code of the conclusion
    QString topographyCode;
    QString morphology;
    QString morphologyCode;
    QStringList fragments;     // labels of the cassettes cut from the piece
    bool breast = false;       // breast pieces get the laboratory's breast laudo model
};

struct ExamTexts {
    QStringList clinicalData;
    QStringList clinicalDiagnosis;
    std::vector<PieceTexts> pieces;
};

// examType is a TIPOSEXAME sigla of the demo laboratory ("AP", "CV", "PA", "IH", "CG").
ExamTexts makeExamTexts(DemoRandom &random, const QString &examType, int pieces);

} // namespace corvelle::schema
