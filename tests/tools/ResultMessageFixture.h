#pragma once
// A small, valid result message as the export writes it: one line of elements, no declaration,
// Windows-1252 bytes and a closing CR LF in the file. Tests spoil it on purpose, one element at
// a time.
#include <QByteArray>
#include <QString>

namespace corvelle::tools::testing {

// A one-page laudo drawn with QPdfWriter: a real PDF, binary streams included.
QByteArray laudoPdf();

struct ResultMessageFixture
{
    QString card = QStringLiteral("00630012345678901");
    QString companyName = QStringLiteral("Laboratorio de Patologia Corvelle");
    QString cnpj = QStringLiteral("12345678000199");
    QString cnes = QStringLiteral("2077-1");
    QString procedureName = QStringLiteral("Exame anatomopatologico de peca cirurgica");
    QString procedureCode = QStringLiteral("40601110");
    QString received = QStringLiteral("2024-03-01T09:15:00");
    QString clinical = QStringLiteral("Nodulo em mama esquerda.\r\nControle.");
    QString findings = QStringLiteral("Fragmento de tecido fibroadiposo.");
    QString conclusion = QStringLiteral("Ausencia de malignidade na amostra examinada.");
    QString doctorName = QStringLiteral("Dra. Helena Prado");
    QString council = QStringLiteral("CRM");
    QString councilNumber = QStringLiteral("123456");
    QString councilState = QStringLiteral("SP");
    QString fileName = QStringLiteral("2024_123_A.pdf");
    QByteArray pdf; // empty: laudoPdf()
    QString released = QStringLiteral("2024-03-05T00:00:00");

    QByteArray pdfBytes() const;
    QString text() const;
    // The message file's bytes: text() in Windows-1252 and CR LF.
    QByteArray fileBytes() const;
};

// Writes bytes to path; false when the file could not be written whole.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace corvelle::tools::testing
