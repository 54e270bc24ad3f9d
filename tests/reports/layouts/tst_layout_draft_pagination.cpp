// The second draft of an exam with many pieces and fragments, laid out page by page: a
// fragments title always has its first row below it on its page, and a page is given up only
// when the room left could not hold the title and a row.
#include "DraftFixture.h"
#include "reports/engine/LayoutEngine.h"

#include <QTest>

using namespace corvelle;
namespace engine = corvelle::reports::engine;

namespace {
const QString kExam = QStringLiteral("AP26/00300");
const QStringList kHeadings{QStringLiteral("Região"), QStringLiteral("Qtd"), QStringLiteral("Cáps"), QStringLiteral("Recorte")};

struct Placed {
    int page;
    QRectF rect;
    QString text;
};

std::vector<Placed> texts(const engine::Document &doc)
{
    std::vector<Placed> out;
    for (size_t p = 0; p < doc.pages.size(); ++p)
        for (const engine::Primitive &prim : doc.pages[p].items) {
            if (auto t = std::get_if<engine::TextItem>(&prim))
                out.push_back({int(p), t->rect, t->text});
            else if (auto r = std::get_if<engine::RichTextItem>(&prim))
                out.push_back({int(p), r->rect, QString()});
        }
    return out;
}
} // namespace

class TestDraftPagination : public QObject {
    Q_OBJECT
private slots:
    void titlesKeepTheirRows_data();
    void titlesKeepTheirRows();
};

void TestDraftPagination::titlesKeepTheirRows_data()
{
    QTest::addColumn<QList<int>>("sentences"); // per piece: sentences of description
    QTest::addColumn<QList<int>>("fragments"); // per piece
    QTest::newRow("fourteen pieces of varied length")
        << QList<int>{3, 1, 6, 2, 9, 1, 4, 7, 2, 5, 1, 8, 3, 2} << QList<int>{5, 9, 3, 7, 4, 8, 6, 2, 9, 5, 7, 3, 8, 6};
    QTest::newRow("short descriptions, many fragments")
        << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << QList<int>{11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11};
    // A title meets the foot of a page only after descriptions and rows were cut between pages.
    QTest::newRow("twenty pieces, a title at the foot of a page after pages given up")
        << QList<int>{1, 2, 1, 1, 3, 1, 2, 1, 1, 2, 1, 1, 1, 2, 1, 3, 1, 1, 2, 1}
        << QList<int>{3, 5, 2, 7, 4, 6, 3, 8, 2, 5, 4, 6, 7, 3, 5, 2, 6, 4, 8, 3};

}

void TestDraftPagination::titlesKeepTheirRows()
{
    QFETCH(QList<int>, sentences);
    QFETCH(QList<int>, fragments);
    DraftFixture fx;
    QStringList descriptions;
    std::vector<FragmentRow> rows;
    for (int p = 0; p < sentences.size(); ++p) {
        QStringList words;
        for (int s = 0; s < sentences[p]; ++s)
            words << QStringLiteral("Fragmento irregular de tecido pardo-acastanhado, medindo %1,%2 x 0,8 x 0,4 cm, "
                                    "de superfície lisa e consistência elástica.").arg(p + 1).arg(s);
        descriptions << words.join(u' ');
        for (int f = 0; f < fragments[p]; ++f)
            rows.push_back({p + 1, f + 1, QStringLiteral("Pele"), QStringLiteral("%1%2").arg(p + 1, 2, 10, QChar(u'0')).arg(f + 1, 2, 10, QChar(u'0')), {}, 1, 1});
    }
    fx.writeExam(kExam, descriptions, rows);
    auto form = fx.newForm();
    QVERIFY(form->AbrirExame(kExam));
    engine::Report &draft = *form->report(QStringLiteral("RascRep2"));
    const engine::Document doc = engine::layoutReport(draft, form->layoutEnvironment());
    QVERIFY(doc.pageCount() >= 3);

    const engine::ReportSettings &s = draft.settings();
    const double bodyLimit = s.pageSizeMm().height() - s.margins.bottom - draft.pageFooter()->heightMm();
    const double titleRoom = draft.band(QStringLiteral("RascMacroFragTitle"))->heightMm() + 5;
    const double rowHeight = draft.band(QStringLiteral("RascMacroFragDetail"))->heightMm();
    const std::vector<Placed> all = texts(doc);
    auto isRow = [](const Placed &t) { return t.text.size() == 4 && t.text.toInt() > 100; };

    int titles = 0;
    for (const Placed &t : all) {
        if (t.text != kHeadings.first())
            continue;
        ++titles;
        // The first row of this title is the next fragment row below it, on the same page.
        const Placed *below = nullptr;
        for (const Placed &r : all)
            if (isRow(r) && r.page == t.page && r.rect.top() > t.rect.top() && (!below || r.rect.top() < below->rect.top()))
                below = &r;
        QVERIFY2(below && below->rect.top() - t.rect.bottom() < rowHeight,
                 qPrintable(QStringLiteral("title on page %1 at %2 mm has no row below it").arg(t.page + 1).arg(t.rect.top())));
    }
    QCOMPARE(titles, sentences.size());

    // Every page but the last is filled down to where a title and its first row no longer fit.
    for (int page = 0; page + 1 < doc.pageCount(); ++page) {
        double bottom = 0;
        for (const Placed &t : all)
            if (t.page == page && t.rect.bottom() <= bodyLimit + 0.01)
                bottom = std::max(bottom, t.rect.bottom());
        QVERIFY2(bottom > bodyLimit - titleRoom - rowHeight,
                 qPrintable(QStringLiteral("page %1 given up at %2 mm").arg(page + 1).arg(bottom)));
    }
}

QTEST_MAIN(TestDraftPagination)
#include "tst_layout_draft_pagination.moc"
