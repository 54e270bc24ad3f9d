#pragma once
// A report form over a real lab database, in a program folder whose TALVORA.INI names an
// images folder and a models folder of its own, with the laudo rendered to real PDF files.
#include "ReportFixture.h"
#include "platform/IniFile.h"
#include "platform/NomeArquivoSeguro.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/form/ReportForm.h"
#include "support/LabRows.h"

#include <QDir>
#include <QProcess>
#include <memory>

struct LaudoFixture : ReportFixture {
    QString programFolder = database.folder() + u'/';
    QString imagesFolder = programFolder + QStringLiteral("imagens/");
    QString modelsFolder = programFolder + QStringLiteral("modelos/");
    QString tempFolder = programFolder + QStringLiteral("TEMP/");

    LaudoFixture()
    {
        for (const QString &dir : {imagesFolder, modelsFolder, tempFolder})
            QDir().mkpath(dir);
        corvelle::platform::IniFile ini(programFolder + QStringLiteral("TALVORA.INI"));
        ini.writeString(QStringLiteral("Geral"), QStringLiteral("CaminhoImagens"), imagesFolder);
        ini.writeString(QStringLiteral("Geral"), QStringLiteral("CaminhoModelos"), modelsFolder);
        ini.writeString(QStringLiteral("Geral"), QStringLiteral("PastaBase"), programFolder + QStringLiteral("base/"));
        // Rich text as text, so that pdftotext reads it back (by default it goes as pictures).
        registro->GravarOpcao(66, true);
    }

    std::unique_ptr<corvelle::reports::TfmRelatorios> newForm(corvelle::reports::ReportFormHooks hooks = {})
    {
        auto form = std::make_unique<corvelle::reports::TfmRelatorios>(
            corvelle::reports::ReportFormContext{dm, *registro, boxes, clock, programFolder, std::move(hooks)});
        form->FormCreate();
        return form;
    }

    // The laudo of one exam as the export asks for it: letter "L" into TEMP, on a fresh form.
    QString renderLaudo(const QString &exam, const QString &model = {})
    {
        const QString file = tempFolder + corvelle::platform::NomeArquivoSeguro(exam) + QStringLiteral(".pdf");
        QFile::remove(file);
        newForm()->GerarPDF(exam, QStringLiteral("L"), tempFolder, exam, model, false);
        return file;
    }

    // The laudo's pages as the layout makes them, for what a PDF cannot show (colours, fills).
    corvelle::reports::engine::Document layoutLaudo(const QString &exam)
    {
        auto form = newForm();
        form->AbrirExame(exam);
        form->SelecionarRelatorio(QStringLiteral("L"), {});
        return corvelle::reports::engine::layoutReport(form->LaudoRep, form->layoutEnvironment());
    }

    // An exam whose long microscopy makes a three-page laudo.
    static corvelle::testing::ExamRows threePageExam(const QString &number)
    {
        corvelle::testing::ExamRows e;
        e.number = number;
        QStringList paragraphs;
        for (int i = 1; i <= 95; ++i)
            paragraphs << QStringLiteral("Parágrafo %1 da microscopia, com células e estroma descritos em detalhe.").arg(i);
        e.pieces[0].microscopy = corvelle::testing::rtf(paragraphs);
        return e;
    }

    // Gives the program's user (Administrador) the permission of an action.
    void grant(const QString &action)
    {
        corvelle::testing::insertRow(database.connection(), QStringLiteral("SEGUSUARIOSGRUPOS"),
                                     {{QStringLiteral("USUARIOID"), QStringLiteral("Administrador")},
                                      {QStringLiteral("GRUPOID"), action}});
        corvelle::testing::insertRow(database.connection(), QStringLiteral("SEGPERMISSOES"),
                                     {{QStringLiteral("GRUPOID"), action}, {QStringLiteral("ACAOID"), action}});
    }

    // Keeps the pages as PNG images beside the build (test-output/laudo), for a person to look at.
    static void keepPages(const QString &pdf, const QString &name)
    {
        keepPng(pdf, QStringLiteral("laudo"), name, {QStringLiteral("-r"), QStringLiteral("60")});
    }

    // Keeps the first page as test-output/layouts/<name>.png.
    static void keepFirstPage(const QString &pdf, const QString &name)
    {
        keepPng(pdf, QStringLiteral("layouts"), name,
                {QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile")});
    }

private:
    static void keepPng(const QString &pdf, const QString &folder, const QString &name, QStringList options)
    {
        const QString dir = QStringLiteral(CORVELLE_BINARY_DIR "/test-output/") + folder + u'/';
        QDir().mkpath(dir);
        options.prepend(QStringLiteral("-png"));
        QProcess::execute(QStringLiteral("pdftoppm"), options << pdf << dir + name);
    }
};
