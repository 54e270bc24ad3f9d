// The page and room a band's handlers see when the band is deep inside sub-reports: pieces
// with descriptions that split between pages, each with its fragments' title and rows, and a
// title handler that gives up the page when the room left cannot hold the title and a row.
// What the handler saw must be where the title then printed, page after page.
#include "EngineTestSupport.h"

#include <QTest>
#include <map>

using namespace enginetest;

namespace {

constexpr double kTitleMm = 6;
constexpr double kRowMm = 5;
constexpr double kKeepMm = 5;           // the room a title keeps below itself for its rows
constexpr double kBodyTopMm = 10 + 20;  // top margin and page header
constexpr double kBodyLimitMm = 297 - 10;

struct TitleCall {
    int page = 0;
    double room = 0;
    bool gaveUp = false;
};

TextComponent *dbMemo(Band *band, const QString &name, const QString &pipeline, const QString &field, QRectF geometry)
{
    auto c = std::make_unique<TextComponent>(ComponentKind::DBMemo);
    c->setName(name);
    c->setBinding({pipeline, field});
    c->setGeometry(geometry);
    c->setStretch(true);
    c->setWordWrap(true);
    c->setFont(font(10));
    return static_cast<TextComponent *>(band->add(std::move(c)));
}

} // namespace

class TestSubReportRoom : public QObject {
    Q_OBJECT
private slots:
    void titleHandlersSeeWhereTheyLand_data();
    void titleHandlersSeeWhereTheyLand();
};

void TestSubReportRoom::titleHandlersSeeWhereTheyLand_data()
{
    // Per piece: lines of description (4 mm each) and fragment rows (5 mm each).
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("descriptions split between pages, then a given-up page")
        << QList<int>{9, 3, 14, 2, 11, 7, 1, 13, 5, 8, 12, 4}
        << QList<int>{4, 7, 3, 6, 2, 8, 5, 3, 6, 4, 7, 2};
    QTest::newRow("titles that meet the foot of the page one after another")
        << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}
        << QList<int>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    QTest::newRow("long descriptions that fill more than a page")
        << QList<int>{70, 3, 66, 2, 5}
        << QList<int>{3, 5, 2, 4, 6};
}

void TestSubReportRoom::titleHandlersSeeWhereTheyLand()
{
    QFETCH(QList<int>, lines);
    QFETCH(QList<int>, rows);
    Report report;
    basicSettings(report);
    report.settings().passes = 1;
    report.setPageHeader(20, QStringLiteral("Header"));
    Run run;
    MemoryPipeline *pieces = textPipeline(run.pipelines, QStringLiteral("pipePecas"), {QStringLiteral("PECA"), QStringLiteral("DESC")});
    MemoryPipeline *frags = textPipeline(run.pipelines, QStringLiteral("pipeFrags"), {QStringLiteral("PECA"), QStringLiteral("N")});
    frags->setMaster(pieces, {{QStringLiteral("PECA"), QStringLiteral("PECA")}});
    for (int p = 0; p < lines.size(); ++p) {
        const QString peca = QString::number(p + 1);
        pieces->addRow({peca, linesOfText(lines[p], QStringLiteral("P%1L").arg(peca))});
        for (int r = 0; r < rows[p]; ++r)
            frags->addRow({peca, QStringLiteral("F%1.%2").arg(peca).arg(r + 1)});
    }

    Band *detail = report.body().setBand(BandKind::Detail, 5, QStringLiteral("Detail"));
    detail->setDynamic(true);
    SubReportComponent *macro = subReport(detail, QStringLiteral("Macro"), QStringLiteral("pipePecas"), {0, 0, 180, 5});
    Band *piece = macro->body()->setBand(BandKind::Detail, 10, QStringLiteral("MacroDetail"));
    piece->setDynamic(true);
    dbMemo(piece, QStringLiteral("mmDesc"), QStringLiteral("pipePecas"), QStringLiteral("DESC"), {10, 0, 50, 4});
    SubReportComponent *fragSub = subReport(piece, QStringLiteral("Frag"), QStringLiteral("pipeFrags"), {0, 5, 180, 5});
    fragSub->setShiftRelativeTo(QStringLiteral("mmDesc"));
    Band *title = fragSub->body()->setBand(BandKind::Title, kTitleMm, QStringLiteral("FragTitle"));
    field(title, QStringLiteral("dbTitulo"), QStringLiteral("pipePecas"), QStringLiteral("PECA"), {0, 0, 20, 4});
    title->bindEvent(events::BeforePrint, QStringLiteral("FragTitleBeforePrint"));
    field(fragSub->body()->setBand(BandKind::Detail, kRowMm, QStringLiteral("FragDetail")), QStringLiteral("dbN"),
          QStringLiteral("pipeFrags"), QStringLiteral("N"), {0, 0, 20, 4});

    std::map<QString, TitleCall> calls;
    run.handlers.add(QStringLiteral("FragTitleBeforePrint"), [&](EventContext &ctx) {
        TitleCall call{ctx.pageNumber(), ctx.spaceLeftMm(), false};
        if (call.room < kTitleMm + kKeepMm) {
            call.gaveUp = true;
            ctx.giveUpPage();
        }
        calls[ctx.pipeline(QStringLiteral("pipePecas"))->value(QStringLiteral("PECA")).toString()] = call;
    });

    const Document doc = run.layout(report);
    QCOMPARE(int(calls.size()), lines.size());
    for (int p = 0; p < lines.size(); ++p) {
        const QString peca = QString::number(p + 1);
        const TitleCall call = calls[peca];
        const auto printed = findText(doc, peca);
        QVERIFY2(printed, qPrintable(peca));
        const auto firstRow = findText(doc, QStringLiteral("F%1.1").arg(peca));
        QVERIFY(firstRow);
        if (call.gaveUp) {
            // Given up for good reason: the title really met the foot of its page.
            QCOMPARE(printed->page, call.page); // page indices count from 0, page numbers from 1
            QCOMPARE(printed->item.rect.top(), kBodyTopMm);
        } else {
            QCOMPARE(printed->page + 1, call.page);
            QCOMPARE(printed->item.rect.top(), kBodyLimitMm - call.room);
        }
        // Never a title alone at the foot of a page.
        QCOMPARE(firstRow->page, printed->page);
    }
    // A page is given up only where the room could not hold a title and a row: every page but
    // the last ends lower than that.
    for (size_t page = 0; page + 1 < doc.pages.size(); ++page) {
        double bottom = 0;
        for (const Primitive &p : doc.pages[page].items)
            bottom = std::max(bottom, primitiveBounds(p).bottom());
        QVERIFY2(bottom > kBodyLimitMm - (kTitleMm + kKeepMm) - kRowMm,
                 qPrintable(QStringLiteral("page %1 ends at %2 mm").arg(page + 1).arg(bottom)));
    }
}

QTEST_MAIN(TestSubReportRoom)
#include "tst_subreport_room.moc"
