#pragma once
// The report form's built-in layouts printed from a real lab database: PDF files read back
// with poppler's tools, the laid-out pages for what a PDF cannot show, and the first page of
// each kept as a PNG image in the build's test-output/layouts folder for a person to look at.
#include "LaudoFixture.h"
#include "PopplerTools.h"
#include "reports/engine/LayoutEngine.h"

#include <QDir>
#include <QFile>
#include <QProcess>

struct LayoutFixture : LaudoFixture {
    // A report letter's layout (P, D...) for one exam, as GerarPDF writes it.
    QString printLetter(corvelle::reports::TfmRelatorios &form, const QString &exam, const QString &letter,
                        const QString &name)
    {
        const QString file = tempFolder + name + QStringLiteral(".pdf");
        QFile::remove(file);
        form.GerarPDF(exam, letter, tempFolder, name, {}, false);
        return file;
    }

    // A layout no letter selects, by its name.
    QString printNamed(corvelle::reports::TfmRelatorios &form, const QString &report)
    {
        const QString file = tempFolder + report + QStringLiteral(".pdf");
        QFile::remove(file);
        form.printToPdf(report, file);
        return file;
    }

    // pdftotext's words line by line as the page shows them, whitespace runs made single
    // blanks, for checks that do not depend on the columns' spacing.
    static QString words(const QString &pdf)
    {
        return enginetest::runTool(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                    QStringLiteral("-")})
            .simplified();
    }
};

namespace layouttest {

namespace engine = corvelle::reports::engine;

// The texts of the laid-out pages in drawing order.
inline QStringList texts(const engine::Document &doc)
{
    QStringList out;
    for (const engine::Page &page : doc.pages)
        out += page.texts();
    return out;
}

// The texts printed on the same line as the text equal to label (its occurrence-th, from 0),
// on the same page with tops within half a millimetre, left to right, the label included;
// empty fields print nothing and are left out.
inline QStringList lineOf(const engine::Document &doc, const QString &label, int occurrence = 0)
{
    for (const engine::Page &page : doc.pages) {
        for (const engine::Primitive &p : page.items) {
            const auto *t = std::get_if<engine::TextItem>(&p);
            if (!t || t->text != label || occurrence-- > 0)
                continue;
            std::vector<std::pair<double, QString>> row;
            for (const engine::Primitive &q : page.items)
                if (const auto *u = std::get_if<engine::TextItem>(&q);
                    u && !u->text.trimmed().isEmpty() && std::abs(u->rect.top() - t->rect.top()) < 0.5)
                    row.emplace_back(u->rect.left(), u->text);
            std::sort(row.begin(), row.end());
            QStringList out;
            for (const auto &[x, text] : row)
                out << text;
            return out;
        }
    }
    return {};
}

} // namespace layouttest
