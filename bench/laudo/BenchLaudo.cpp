// How fast the report form renders laudos, how large they are and how much memory a long run
// takes. The exam has two pieces whose descriptions fill four pages, and two photographs of
// 1600×1200 as the laboratory's camera takes them.
#include "db/DataModule.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/MessageService.h"
#include "reports/engine/FontSubstitutions.h"
#include "reports/form/LaudoGenerator.h"
#include "settings/Registro.h"
#include "support/LabRows.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace corvelle;

namespace {

// Targets are judged on the median time per laudo, the last PDF's size and the peak resident
// memory. Falling short of one only prints OVER TARGET; the exit code stays 0.
constexpr double kTargetMsPerLaudo = 13;
constexpr double kTargetPdfKb = 390;
constexpr double kTargetPeakMiB = 100;
const QString kExam = QStringLiteral("AP26/04001");

// A photograph-like picture: smooth tissue colours with fine grain, so JPEG sizes are real.
void writePhoto(const QString &path, int seed)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator random{quint32(seed)};
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random.bounded(24));
            // Each channel is a gradient plus grain from 0 to 23. At x = 800, red is 210 minus
            // half the grain. Every channel stays between 90 and 239, so none overflows.
            line[x] = qRgb(180 + (x * 60 / 1600) - grain / 2, 90 + (y * 80 / 1200) + grain / 3, 150 + grain);
        }
    }
    QPainter p(&image);
    p.setBrush(QColor(120, 40, 110));
    // Sixty dark ellipses go at random places and sizes over the gradient; the seed makes photos 1
    // and 2 differ yet repeat from run to run.
    for (int i = 0; i < 60; ++i)
        p.drawEllipse(QPointF(random.bounded(1600), random.bounded(1200)), 20 + random.bounded(40), 15 + random.bounded(30));
    p.end();
    image.save(path, "JPEG", 85);
}

// Builds count numbered sentences labelled with what and hands the list to testing::rtf, whose
// result fills one description field of a piece.
QString paragraphs(int count, const QString &what)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("%1, parágrafo %2: cortes histológicos corados pela hematoxilina-eosina mostram "
                              "proliferação de células com núcleos ovalados e citoplasma eosinofílico.")
                   .arg(what)
                   .arg(i);
    return testing::rtf(out);
}

// ru_maxrss is the process's high-water mark in KiB on Linux, so dividing by 1024 gives MiB. It
// covers setup, photographs included, not only rendering.
double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

QString verdict(bool ok) { return ok ? QStringLiteral("within target") : QStringLiteral("OVER TARGET"); }

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    reports::engine::installFontSubstitutions();
    // An argument that is not a number reads as 0 and is raised to 1; with no argument, 50 laudos
    // are rendered.
    const int laudos = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 50;

    testing::TempDatabase database;
    const QString program = database.folder() + u'/';
    const QString images = program + QStringLiteral("imagens/");
    const QString temp = program + QStringLiteral("TEMP/");
    QDir().mkpath(images);
    QDir().mkpath(temp);
    {
        platform::IniFile ini(program + QStringLiteral("TALVORA.INI"));
        ini.writeString(QStringLiteral("Geral"), QStringLiteral("CaminhoImagens"), images);
    }
    testing::ExamRows exam;
    exam.number = kExam;
    // Two pieces: 20, 40 and 6 paragraphs for the first, and 12, 30 and 4 for the second.
    exam.pieces = {{paragraphs(20, QStringLiteral("Macroscopia")), paragraphs(40, QStringLiteral("Microscopia")),
                    paragraphs(6, QStringLiteral("Conclusão"))},
                   {paragraphs(12, QStringLiteral("Macroscopia")), paragraphs(30, QStringLiteral("Microscopia")),
                    paragraphs(4, QStringLiteral("Conclusão"))}};
    testing::insertExam(database.connection(), exam);
    // Both photographs belong to piece 1, numbered 1 and 2, each with its own JPEG in the images
    // folder named in the INI.
    for (int n : {1, 2}) {
        testing::insertRow(database.connection(), "IMAGENSMACRO",
                           {{"NUMEXAME", kExam}, {"PECA", 1}, {"IMMA_NR_IMAGEM", n},
                            {"DESCRICAO", QStringLiteral("Aspecto macroscópico %1").arg(n)}});
        writePhoto(images + QStringLiteral("AP26_04001A1%1.jpg").arg(n), n);
    }

    platform::RecordingMessageService boxes;
    platform::SystemClock clock;
    db::TdmCorvelle dm(boxes, program);
    // The connection is opened directly on the temporary database, not through DataModuleCreate.
    dm.dbFBTalvora = db::Connection::open(database.path());
    settings::TRegistro registro(dm, boxes, database.filePath(QStringLiteral("HKEY_CURRENT_USER.reg")), clock);
    registro.GravarOpcao(66, true); // rich text as text, as a laboratory sending to the insurer would set it
    reports::LaudoGenerator generator({dm, registro, boxes, clock, program, {}});

    const QString pdf = temp + QStringLiteral("AP26_04001.pdf");
    std::vector<double> ms;
    qint64 bytes = 0;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < laudos; ++i) {
        // Removing the PDF before each render makes the size check below see only this render's
        // file. A missing or empty file stops the run with the collected message texts and exit 1.
        QFile::remove(pdf);
        QElapsedTimer t;
        t.start();
        generator.GerarPDF(kExam, QStringLiteral("L"), temp, kExam, QString(), false);
        ms.push_back(t.nsecsElapsed() / 1e6);
        bytes = QFileInfo(pdf).size();
        if (bytes <= 0) {
            std::fprintf(stderr, "no laudo was written: %s\n", qPrintable(boxes.texts().join(u'\n')));
            return 1;
        }
    }
    // Sorted so the median is the middle element and the fastest is the first.
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    const double mean = sum / ms.size();
    const double median = ms[ms.size() / 2];
    const double pdfKb = bytes / 1024.0;
    const double peak = peakMiB();
    std::printf("laudos rendered:     %d (4 pages, two 1600x1200 photographs), %.1f s in all\n", laudos,
                total.elapsed() / 1000.0);
    std::printf("time per laudo:      mean %.1f ms, median %.1f ms, fastest %.1f ms   target <= %.0f ms: %s\n", mean,
                median, ms.front(), kTargetMsPerLaudo, qPrintable(verdict(median <= kTargetMsPerLaudo)));
    std::printf("PDF size:            %.0f KB                                     target <= %.0f KB: %s\n", pdfKb,
                kTargetPdfKb, qPrintable(verdict(pdfKb <= kTargetPdfKb)));
    std::printf("peak memory:         %.1f MiB                                   target < %.0f MiB: %s\n", peak,
                kTargetPeakMiB, qPrintable(verdict(peak < kTargetPeakMiB)));
    return 0;
}
