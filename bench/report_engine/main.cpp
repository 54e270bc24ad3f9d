// Report engine benchmark: a laudo-like report of about 100 pages (a header with the
// patient's data, per record a justified memo, a rich-text description and a photograph, a
// footer with "Página n de m"), laid out in two passes and written to PDF.
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/MemoryPipeline.h"
#include "reports/engine/PdfOutput.h"
#include "reports/engine/PipelineRegistry.h"
#include "reports/engine/Report.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace corvelle::reports::engine;

namespace {
QFont arial(double pt, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

// Names and places a component, then moves it into the band, which takes ownership. The band's
// returned pointer is cast back to T so callers can keep configuring the component, for example
// what it shifts relative to.
template <class T> T *add(Band *band, std::unique_ptr<T> c, const QString &name, QRectF g)
{
    c->setName(name);
    c->setGeometry(g);
    return static_cast<T *>(band->add(std::move(c)));
}

QString makePhoto(const QString &dir, int i)
{
    // Seeded with i + 1 and filled with hue i × 50 mod 360 (photo 3 gets hue 150), then forty
    // translucent ellipses of alpha 140. Each of the eight photos differs, yet repeats from run to
    // run.
    QImage img(1280, 960, QImage::Format_RGB32);
    QRandomGenerator rng{quint32(i + 1)};
    QPainter p(&img);
    p.fillRect(img.rect(), QColor::fromHsv(i * 50 % 360, 90, 210));
    for (int k = 0; k < 40; ++k) {
        p.setBrush(QColor::fromHsv(int(rng.bounded(360)), 150, int(rng.bounded(60, 255)), 140));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(rng.bounded(1280), rng.bounded(960)), rng.bounded(20, 250), rng.bounded(20, 250));
    }
    p.end();
    const QString path = QStringLiteral("%1/2019_123A%2.jpg").arg(dir).arg(i);
    img.save(path, "JPEG", 85);
    // The full path is returned and stored in each record's NomeImagem field.
    return path;
}

void buildReport(Report &report)
{
    ReportSettings &s = report.settings();
    s.margins = Margins{17, 15, 20, 10};
    s.passes = 2;
    s.documentName = QStringLiteral("Talvora - Laudo");
    // The body's pipeline name must match the MemoryPipeline registered in main.
    report.body().setPipeline(QStringLiteral("PipeMacroscopias"));

    Band *header = report.setPageHeader(16, QStringLiteral("LaudoHeader"));
    auto title = std::make_unique<TextComponent>(ComponentKind::Label);
    title->setCaption(QStringLiteral("Laudo anatomopatológico"));
    title->setFont(arial(14, true));
    add(header, std::move(title), QStringLiteral("laTitulo"), {0, 0, 120, 7});
    auto patient = std::make_unique<TextComponent>(ComponentKind::Label);
    patient->setCaption(QStringLiteral("Paciente: Maria da Conceição Gonçalves — Convênio: Unimed"));
    add(header, std::move(patient), QStringLiteral("LaudoLbPaciente"), {0, 8, 180, 5});

    Band *footer = report.setPageFooter(5, QStringLiteral("LaudoFooter"));
    auto page = std::make_unique<TextComponent>(ComponentKind::SystemVariable);
    page->setVariable(SystemVariableKind::PageNofM);
    page->setFont(arial(8));
    add(footer, std::move(page), QStringLiteral("laudoCalcNumerodaPagina"), {150, 0.8, 30, 4});

    Band *detail = report.body().setBand(BandKind::Detail, 20, QStringLiteral("LaudoMacroDetail"));
    detail->setDynamic(true);
    auto num = std::make_unique<TextComponent>(ComponentKind::DBText);
    num->setBinding({QStringLiteral("PipeMacroscopias"), QStringLiteral("PECA")});
    add(detail, std::move(num), QStringLiteral("LaudolbMacroNum"), {0, 0, 6.7, 5});
    auto memo = std::make_unique<TextComponent>(ComponentKind::DBMemo);
    memo->setBinding({QStringLiteral("PipeMacroscopias"), QStringLiteral("TEXTO")});
    memo->setStretch(true);
    memo->setJustify(true);
    add(detail, std::move(memo), QStringLiteral("mmTexto"), {8.5, 0, 160, 5});
    auto rich = std::make_unique<RichTextComponent>(ComponentKind::DBRichText);
    rich->setBinding({QStringLiteral("PipeMacroscopias"), QStringLiteral("DESCRICAO")});
    rich->setStretch(true);
    rich->setDefaultFont(arial(8));
    auto *r = add(detail, std::move(rich), QStringLiteral("LaudoMacroDesc"), {8.5, 6, 160, 5});
    // The description is tied to mmTexto, and the photograph below to LaudoMacroDesc, forming a
    // chain behind the stretching memo.
    r->setShiftRelativeTo(QStringLiteral("mmTexto"));
    auto image = std::make_unique<ImageComponent>(ComponentKind::DBImage);
    image->setBinding({QStringLiteral("PipeMacroscopias"), QStringLiteral("NomeImagem")});
    image->setCenter(true);
    image->setKeepAspect(true);
    image->setStretch(true);
    auto *im = add(detail, std::move(image), QStringLiteral("imFoto"), {8.5, 12, 72, 54});
    im->setShiftRelativeTo(QStringLiteral("LaudoMacroDesc"));
}
} // namespace

int main(int argc, char **argv)
{
    // Keeps a chosen platform and falls back to offscreen when none is set, so the run needs no
    // display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // argv[1] is the page target: at least 1 (atoi of text gives 0), default 100. argv[2] is the
    // output file; otherwise bench.pdf goes in the temporary folder, which is removed with the
    // folder at exit.
    const int targetPages = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
    QTemporaryDir dir;
    const QString output = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("bench.pdf"));

    QStringList photos;
    for (int i = 0; i < 8; ++i)
        photos << makePhoto(dir.path(), i);
    // Four fields, in the order each addRow below fills them: PECA, TEXTO, DESCRICAO, NomeImagem.
    MemoryPipeline pipe(QStringLiteral("PipeMacroscopias"),
                        {FieldDef{QStringLiteral("PECA"), FieldType::Integer, 0, {}}, FieldDef{QStringLiteral("TEXTO"), FieldType::Text, 0, {}},
                         FieldDef{QStringLiteral("DESCRICAO"), FieldType::Memo, 0, {}}, FieldDef{QStringLiteral("NomeImagem"), FieldType::Text, 0, {}}});
    // About three records fill a page.
    const int records = targetPages * 3 + 1;
    // The default 100 pages add 301 rows. Row i gets measure i mod 9 + 1, i mod 4 + 1 capsules
    // (row 10: 2,0 cm and 3 capsules) and photograph i mod 8, so the eight files repeat.
    for (int i = 1; i <= records; ++i)
        pipe.addRow({i,
                     QStringLiteral("Fragmento irregular de tecido pardo-acastanhado, elástico, medindo %1,0 × 0,8 × 0,5 cm. "
                                    "Superfície externa lisa e brilhante; ao corte, superfície homogênea, sem lesões "
                                    "macroscopicamente identificáveis. Todo o material foi incluído em %2 cápsulas.")
                         .arg(i % 9 + 1)
                         .arg(i % 4 + 1),
                     QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 {\\b Diagn\\'f3stico:} "
                                    "{\\i processo inflamat\\'f3rio cr\\'f4nico inespec\\'edfico}, sem sinais de "
                                    "malignidade na amostra %1.\\par}")
                         .arg(i),
                     photos[i % photos.size()]});
    // The registry holds the pipeline's address, so pipe must outlive the layout.
    PipelineRegistry registry;
    registry.add(&pipe);
    Report report;
    buildReport(report);
    LayoutEnvironment env;
    env.pipelines = &registry;

    QElapsedTimer timer;
    timer.start();
    // Layout and PDF writing are timed separately; the timer restarts between them.
    const Document doc = layoutReport(report, env);
    const qint64 layoutMs = timer.elapsed();
    timer.restart();
    PdfSettings pdf;
    pdf.scaleImages = true;
    QString error;
    // A failed write prints the engine's error and exits 1.
    if (!writePdf(doc, output, pdf, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const qint64 pdfMs = timer.elapsed();
    const qint64 bytes = QFileInfo(output).size();
    // Per-page figures divide by the pages the layout actually produced, which can differ from the
    // target.
    const int pages = doc.pageCount();
    std::printf("pages            %d\n", pages);
    std::printf("layout (2 pass)  %lld ms, %.2f ms/page\n", layoutMs, double(layoutMs) / pages);
    std::printf("pdf writing      %lld ms, %.2f ms/page\n", pdfMs, double(pdfMs) / pages);
    std::printf("total            %.2f ms/page\n", double(layoutMs + pdfMs) / pages);
    std::printf("pdf size         %lld bytes, %.0f bytes/page\n", bytes, double(bytes) / pages);
    return 0;
}
