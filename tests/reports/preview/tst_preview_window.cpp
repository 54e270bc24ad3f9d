// The report form's window, offscreen, over a three-page laudo of a real lab database: the
// toolbar, the page and percentage boxes, the wheel, the busy state, and the placement kept
// across a restart of the program.
#include "LaudoFixture.h"
#include "PopplerTools.h"
#include "db/Dataset.h"
#include "reports/engine/viewer/ReportViewer.h"
#include "reports/preview/ArchivedPdfPages.h"
#include "reports/preview/PreviewWindow.h"
#include "reports/preview/ScreenPreview.h"
#include "reports/preview/DesignPreview.h"
#include "reports/engine/Template.h"
#include "reports/laudo/BuiltInLayouts.h"
#include "support/LabRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace corvelle;
using corvelle::testing::rtf;
using reports::PreviewWindow;

namespace {

const QString exam = QStringLiteral("AP26/00030");

// The form with the exam's laudo selected, as "Visualizar laudo" leaves it.
struct OpenLaudo {
    // Declared before form, so members are destroyed in reverse: the form that f.newForm() made
    // goes first, while the fixture it came from still exists.
    LaudoFixture f;
    // Held by pointer so that placement() can destroy it and make a new one over the same
    // database, the way a restart of the program would.
    std::unique_ptr<reports::TfmRelatorios> form;

    // The exam rows go in before the form is made, and the form opens the exam before the laudo is
    // selected; if opening fails, qFatal ends the whole test program, not only the current test.
    OpenLaudo()
    {
        testing::insertExam(f.database.connection(), LaudoFixture::threePageExam(exam));
        form = f.newForm();
        if (!form->AbrirExame(exam))
            qFatal("the fixture exam cannot be opened");
        form->SelecionarRelatorio(QStringLiteral("L"), {});
    }

    std::unique_ptr<PreviewWindow> newWindow()
    {
        // Each call gives a new window over the same form, settings store and message-box
        // recorder; the fourth member of the context is left empty.
        return std::make_unique<PreviewWindow>(reports::PreviewWindowContext{*form, *f.registro, f.boxes, {}});
    }
};

// The box is cleared first so that the typed text replaces what the window wrote there; only
// Return makes the window act on it, as zoomButtonsAndThePercentageBox shows when typing "75"
// leaves the zoom at 100.
void pressEnter(QLineEdit *box, const QString &text)
{
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// A vertical wheel event at the widget's centre, with angle delta in eighths of a degree (120 is
// one notch) and no pixel delta; sendEvent delivers it synchronously, so the scroll position can
// be checked on the next line.
void wheel(QWidget *target, int delta)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// The checked state of whole page, page width and 100 %, in that order; all three false means a
// typed percentage is in effect.
QList<bool> zoomButtons(const PreviewWindow &w)
{
    return {w.spbPreviewWhole->isChecked(), w.spbPreviewWidth->isChecked(), w.spbPreview100Percent->isChecked()};
}

} // namespace

// Each test builds its own OpenLaudo, so no database, settings or window carries over from one
// test to the next.
class TstPreviewWindow : public QObject {
    Q_OBJECT
private slots:
    void pagesMoveWithTheButtonsAndTheBox();
    void zoomButtonsAndThePercentageBox();
    void wheelScrollsAndLeavesTheTemplate();
    void busyWhileGenerating();
    void onlyCancelReachesTheProgramWhileGenerating();
    void placement_data();
    void placement();
    void signedPdfShownAsItsPages();
    void reportPrintedToTheScreenOpensItsOwnWindow_data();
    void reportPrintedToTheScreenOpensItsOwnWindow();
    void designPreviewLeavesTheLayoutAsDesigned();
};

void TstPreviewWindow::pagesMoveWithTheButtonsAndTheBox()
{
    OpenLaudo o;
    auto w = o.newWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->showReport());
    // The fixture exam always lays out to three pages, so page 3 is both the last page and the
    // clamp for larger numbers.
    QCOMPARE(w->ppViewer1->pageCount(), 3);
    QCOMPARE(w->mskPreviewPage->text(), u"1"_qs);
    QCOMPARE(w->pnlStatusBar->text(), u"Página 1 de 3"_qs);
    QCOMPARE(w->windowTitle(), u"Relatórios"_qs);

    // Each step: the button, and the page shown after it (in the viewer and in the box).
    const std::pair<QToolButton *, int> steps[] = {{w->spbPreviewPrior, 1}, {w->spbPreviewNext, 2},
                                                   {w->spbPreviewLast, 3},  {w->spbPreviewNext, 3},
                                                   {w->spbPreviewPrior, 2}, {w->spbPreviewFirst, 1}};
    // Traced: Prior on page 1 stays on 1, Next goes to 2, Last to 3, Next on the last page stays
    // on 3, Prior goes to 2, First goes back to 1.
    for (const auto &[button, page] : steps) {
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(w->ppViewer1->currentPage(), page);
        QCOMPARE(w->mskPreviewPage->text(), QString::number(page));
    }
    pressEnter(w->mskPreviewPage, u"3"_qs);
    QCOMPARE(w->ppViewer1->currentPage(), 3);
    QCOMPARE(w->pnlStatusBar->text(), u"Página 3 de 3"_qs);
    pressEnter(w->mskPreviewPage, QString()); // no digits: the key is ignored
    QCOMPARE(w->ppViewer1->currentPage(), 3);
    pressEnter(w->mskPreviewPage, u"99"_qs); // past the end: the last page
    QCOMPARE(w->ppViewer1->currentPage(), 3);
    // None of the moves above, including the out-of-range page number, may raise a message box.
    QVERIFY(o.f.boxes.texts().isEmpty());
}

void TstPreviewWindow::zoomButtonsAndThePercentageBox()
{
    OpenLaudo o;
    auto w = o.newWindow();
    // A fixed size, so that fitting the whole page and fitting the page's width give different
    // percentages to compare.
    w->resize(700, 500);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->showReport());

    QTest::mouseClick(w->spbPreviewWhole, Qt::LeftButton);
    QCOMPARE(zoomButtons(*w), (QList<bool>{true, false, false}));
    const int whole = w->ppViewer1->calculatedZoom();
    QCOMPARE(w->mskPreviewPercentage->text(), QString::number(whole));
    QTest::mouseClick(w->spbPreviewWidth, Qt::LeftButton);
    QCOMPARE(zoomButtons(*w), (QList<bool>{false, true, false}));
    const int width = w->ppViewer1->calculatedZoom();
    QCOMPARE(w->mskPreviewPercentage->text(), QString::number(width));
    QVERIFY2(width > whole, qPrintable(u"page width %1 %, whole page %2 %"_qs.arg(width).arg(whole)));
    QTest::mouseClick(w->spbPreview100Percent, Qt::LeftButton);
    QCOMPARE(zoomButtons(*w), (QList<bool>{false, false, true}));
    QCOMPARE(w->mskPreviewPercentage->text(), u"100"_qs);

    pressEnter(w->mskPreviewPercentage, u"150"_qs);
    // Entering a percentage releases all three zoom buttons.
    QCOMPARE(zoomButtons(*w), (QList<bool>{false, false, false}));
    QCOMPARE(w->ppViewer1->calculatedZoom(), 150);
    QCOMPARE(w->mskPreviewPercentage->text(), u"150"_qs);
    // An empty box resets the zoom to 100 % and writes 100 back into the box.
    pressEnter(w->mskPreviewPercentage, QString()); // not a number: 100 %
    QCOMPARE(w->ppViewer1->calculatedZoom(), 100);
    QCOMPARE(w->mskPreviewPercentage->text(), u"100"_qs);
    // Typing is ordinary typing until Enter.
    w->mskPreviewPercentage->clear();
    QTest::keyClicks(w->mskPreviewPercentage, u"75"_qs);
    QCOMPARE(w->ppViewer1->calculatedZoom(), 100);
    // The box takes five digits at most, and nothing but digits.
    w->mskPreviewPercentage->clear();
    QTest::keyClicks(w->mskPreviewPercentage, u"12a34567"_qs);
    // Traced: 1 and 2 are taken, "a" is refused, 3, 4 and 5 are taken, and 6 and 7 are refused
    // because the box already holds five digits.
    QCOMPARE(w->mskPreviewPercentage->text(), u"12345"_qs);
}

void TstPreviewWindow::wheelScrollsAndLeavesTheTemplate()
{
    OpenLaudo o;
    // Two templates of type 3, so that the selector has more than one entry to change to.
    for (const QString &name : {u"Curto"_qs, u"Longo"_qs})
        testing::insertRow(o.f.database.connection(), u"TEMPLATES"_qs, {{u"NOME"_qs, name}, {u"TIPO"_qs, 3}});
    // Selecting the laudo again reads the template catalogue anew, this time with both rows.
    o.form->SelecionarRelatorio(QStringLiteral("L"), {}); // the catalogue read again
    db::Dataset &catalogue = o.form->data().dataset(u"quTemplates");
    // The dataset is placed on row 0 so that the check after the window is made can tell whether
    // listing the templates moved it.
    catalogue.moveTo(0);
    auto w = o.newWindow();
    // Listing the catalogue leaves the form on the row it had.
    QCOMPARE(catalogue.recNo(), 0);
    QVERIFY(!catalogue.eof());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->showReport());
    QTest::mouseClick(w->spbPreview100Percent, Qt::LeftButton);
    QCOMPARE(w->lcTemplate->count(), 2);
    w->lcTemplate->setCurrentIndex(0);
    w->ppViewer1->setVerticalScrollPosition(200);

    wheel(w->ppViewer1->viewport(), 120); // one notch up over the page
    // One notch up moves the page up by delta / 5 pixels: 200 - 120 / 5 = 176; then -240 gives 176
    // + 48 = 224.
    QCOMPARE(w->ppViewer1->verticalScrollPosition(), 176);
    wheel(w->ppViewer1->viewport(), -240);
    QCOMPARE(w->ppViewer1->verticalScrollPosition(), 224);
    wheel(w->pnlStatusBar, 60); // anywhere on the window: 60 / 5
    QCOMPARE(w->ppViewer1->verticalScrollPosition(), 212);
    // Integer division truncates, so a delta of 7 moves a single pixel: 212 - 1 = 211.
    wheel(w->ppViewer1->viewport(), 7); // towards zero: 7 / 5 is 1
    QCOMPARE(w->ppViewer1->verticalScrollPosition(), 211);

    wheel(w->lcTemplate, -120); // down over the template selector
    // Over the selector a notch moves 25 pixels, not 24: 211 + 25 = 236, then two notches up give
    // 236 - 50 = 186, and the selector keeps its entry.
    QCOMPARE(w->ppViewer1->verticalScrollPosition(), 236);
    wheel(w->lcTemplate, 120);
    wheel(w->lcTemplate, 120);
    QCOMPARE(w->ppViewer1->verticalScrollPosition(), 186);
    QCOMPARE(w->lcTemplate->currentIndex(), 0);
    QCOMPARE(w->lcTemplate->currentText(), u"Curto"_qs);
}

void TstPreviewWindow::busyWhileGenerating()
{
    OpenLaudo o;
    auto w = o.newWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Before any report is generated, Cancel is both hidden and disabled.
    QVERIFY(!w->spbPreviewCancel->isVisible());
    QVERIFY(!w->spbPreviewCancel->isEnabled());
    // What the toolbar looks like at each change of the viewer's state; the window's handler
    // is connected first, so this sees its result.
    struct State {
        bool busy, cancelShown, cancelEnabled, pageBoxEnabled, percentBoxEnabled;
        Qt::CursorShape viewerCursor;
    };
    QList<State> states;
    // Qt calls slots in the order they were connected, and the window connected its handler when
    // it was built, so each entry records the toolbar after the window's own reaction.
    connect(w->ppViewer1, &reports::engine::ReportViewer::printStateChanged, w.get(), [&] {
        states.push_back({w->ppViewer1->busy(), w->spbPreviewCancel->isVisible(), w->spbPreviewCancel->isEnabled(),
                          w->mskPreviewPage->isEnabled(), w->mskPreviewPercentage->isEnabled(),
                          w->ppViewer1->cursor().shape()});
    });
    QVERIFY(w->showReport());
    // Exactly two changes: one as generation starts (busy, Cancel offered, boxes locked, wait
    // cursor) and one as it ends.
    QCOMPARE(states.size(), 2);
    QVERIFY(states[0].busy && states[0].cancelShown && states[0].cancelEnabled);
    QVERIFY(!states[0].pageBoxEnabled && !states[0].percentBoxEnabled);
    QCOMPARE(states[0].viewerCursor, Qt::WaitCursor);
    QVERIFY(!states[1].busy && !states[1].cancelShown && !states[1].cancelEnabled);
    QVERIFY(states[1].pageBoxEnabled && states[1].percentBoxEnabled);
    QCOMPARE(states[1].viewerCursor, Qt::ArrowCursor);
    // The stamps went on before the layout: the laudo shows the exam's hash, not the layout's
    // placeholder.
    QStringList texts;
    for (const auto &page : w->ppViewer1->document().pages)
        texts << page.texts();
    // The caption of lbHASH on the form's laudo after generation; it must be non-empty and appear
    // in the pages shown.
    const QString hash = o.form->LaudoRep.find<reports::engine::TextComponent>(u"lbHASH"_qs)->caption();
    QVERIFY(!hash.isEmpty());
    QVERIFY2(texts.join(u'\n').contains(hash), qPrintable(hash));
}

void TstPreviewWindow::onlyCancelReachesTheProgramWhileGenerating()
{
    OpenLaudo o;
    auto w = o.newWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Another part of the program, say the export's button.
    QPushButton elsewhere(u"Executar Geração"_qs);
    int clicks = 0;
    connect(&elsewhere, &QPushButton::clicked, &elsewhere, [&clicks] { ++clicks; });
    elsewhere.show();
    bool tried = false;
    // Runs at the first change to busy only; tried keeps later state changes from clicking again,
    // including the one that reports the cancellation.
    connect(w->ppViewer1, &reports::engine::ReportViewer::printStateChanged, w.get(), [&] {
        if (!w->ppViewer1->busy() || tried)
            return;
        tried = true;
        QTest::mouseClick(&elsewhere, Qt::LeftButton);
        QTest::mouseClick(w->spbPreviewNext, Qt::LeftButton);
        QTest::mouseClick(w->spbPreviewCancel, Qt::LeftButton);
    });
    // showReport answers false when the generation was cancelled.
    QVERIFY(!w->showReport()); // cancelled
    QVERIFY(tried);
    // The click on the outside button during generation did not reach it.
    QCOMPARE(clicks, 0);
    QCOMPARE(w->pnlStatusBar->text(), u"Cancelado"_qs);
    // Afterwards the program answers again.
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    // Once generation has stopped, the same click is counted.
    QCOMPARE(clicks, 1);
}

void TstPreviewWindow::placement_data()
{
    QTest::addColumn<bool>("saved");          // option 126
    QTest::addColumn<bool>("maximized");      // the window as the operator left it
    QTest::addColumn<QString>("zoomButton");  // the one down when it was hidden; empty: a percentage
    QTest::addColumn<bool>("expectMaximized");
    QTest::addColumn<QList<bool>>("expectButtons");
    QTest::addColumn<bool>("expectGeometry");
    // -1 leaves the zoom unchecked, because the whole-page percentage depends on the window's
    // size.
    QTest::addColumn<int>("expectZoom"); // 0: whatever page width gives

    QTest::newRow("percentage, normal window") << true << false << QString() << false
                                               << QList<bool>{false, false, false} << true << 150;
    QTest::newRow("whole page") << true << false << u"spbPreviewWhole"_qs << false << QList<bool>{true, false, false}
                                << true << -1;
    QTest::newRow("100 %") << true << false << u"spbPreview100Percent"_qs << false << QList<bool>{false, false, true}
                           << true << 100;
    QTest::newRow("maximized comes back maximized")
        << true << true << u"spbPreviewWhole"_qs << true << QList<bool>{true, false, false} << false << -1;
    QTest::newRow("not kept: maximized at page width")
        << false << false << QString() << true << QList<bool>{false, true, false} << false << 0;
}

void TstPreviewWindow::placement()
{
    QFETCH(bool, saved);
    QFETCH(bool, maximized);
    QFETCH(QString, zoomButton);
    QFETCH(bool, expectMaximized);
    QFETCH(QList<bool>, expectButtons);
    QFETCH(bool, expectGeometry);
    QFETCH(int, expectZoom);
    OpenLaudo o;
    // Written before the first window exists, so that it already applies when that window is
    // hidden.
    o.f.registro->GravarOpcao(126, saved);
    const QRect place(140, 60, 620, 430);
    {
        auto w = o.newWindow();
        w->setGeometry(place);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(w->showReport());
        if (zoomButton.isEmpty())
            pressEnter(w->mskPreviewPercentage, u"150"_qs);
        else
            QTest::mouseClick(w->findChild<QToolButton *>(zoomButton), Qt::LeftButton);
        if (maximized) {
            w->showMaximized();
            QTRY_VERIFY(w->isMaximized());
        }
        // The window is hidden while still alive; the next line shows that option 149 then records
        // whether it was maximized.
        w->hide();
        QCOMPARE(o.f.registro->LerOpcao(149).toInt(), maximized ? 1 : 0);
    }
    // A restart: a new settings store over the same registry file, a new form and window.
    o.form.reset();
    // A new store over the same registry file reads back what the first window left there.
    o.f.registro = std::make_unique<settings::TRegistro>(o.f.dm, o.f.boxes,
                                                         o.f.database.filePath(u"HKEY_CURRENT_USER.reg"_qs), o.f.clock);
    o.form = o.f.newForm();
    QVERIFY(o.form->AbrirExame(exam));
    o.form->SelecionarRelatorio(QStringLiteral("L"), {});
    auto w = o.newWindow();
    // Called before show, so the window appears with the restored geometry and zoom.
    w->restorePlacement();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->showReport());
    QCOMPARE(w->isMaximized(), expectMaximized);
    QCOMPARE(zoomButtons(*w), expectButtons);
    if (expectGeometry)
        QCOMPARE(w->geometry(), place);
    if (expectZoom > 0)
        QCOMPARE(w->ppViewer1->calculatedZoom(), expectZoom);
    if (expectZoom == 0)
        QCOMPARE(w->ppViewer1->zoomSetting(), reports::engine::ZoomSetting::PageWidth);
    QVERIFY(o.f.boxes.texts().isEmpty());
}

void TstPreviewWindow::signedPdfShownAsItsPages()
{
    OpenLaudo o;
    const QString pdf = o.f.renderLaudo(exam);
    QCOMPARE(enginetest::pdfPageCount(pdf), 3);
    QString error;
    const reports::engine::Document pages = reports::pdfPages(pdf, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(pages.pageCount(), 3);
    // A4 within half a millimetre in each direction.
    QVERIFY(qAbs(pages.pageSizeMm.width() - 210) < 0.5 && qAbs(pages.pageSizeMm.height() - 297) < 0.5);
    // std::get throws if the first item of page one is not an image, which makes the test fail.
    const auto &image = std::get<reports::engine::ImageItem>(pages.pages[0].items.at(0));
    // At 150 dpi, 210 mm is 210 / 25.4 × 150 ≈ 1240 pixels, so more than 1000 is expected.
    QVERIFY(image.image.width() > 1000); // 150 dpi over 210 mm

    auto w = o.newWindow();
    // The window is never shown: the pages and the status text can be checked without it.
    w->showPages(pages, u"laudo assinado"_qs);
    QCOMPARE(w->ppViewer1->pageCount(), 3);
    QCOMPARE(w->pnlStatusBar->text(), u"laudo assinado"_qs);

    QFile broken(o.f.tempFolder + u"quebrado.pdf"_qs);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Starts like a PDF header but is not a PDF, so reading it must fail instead of giving pages.
    broken.write("%PDF-1.4 não é um PDF");
    broken.close();
    // A file that cannot be read gives no pages, and the error names the file.
    QCOMPARE(reports::pdfPages(broken.fileName(), &error).pageCount(), 0);
    QVERIFY2(error.contains(u"quebrado.pdf"_qs), qPrintable(error));
}

void TstPreviewWindow::reportPrintedToTheScreenOpensItsOwnWindow_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("maximized");
    QTest::newRow("batch reports' handler") << u"LoteRepPreviewFormCreate"_qs << true;
    // With no handler bound, the window opens neither maximized nor at page width.
    QTest::newRow("no handler") << QString() << false;
}

void TstPreviewWindow::reportPrintedToTheScreenOpensItsOwnWindow()
{
    QFETCH(QString, handler);
    QFETCH(bool, maximized);
    OpenLaudo o;
    // The laudo sent to the screen instead of the printer, through the form's own print path.
    reports::ReportFormHooks hooks;
    QList<reports::ScreenPreview *> opened;
    // Collects each window the form opens for the screen, so the test can count them and take
    // ownership of them.
    hooks.showOnScreen = [&](const reports::engine::Report &report, const reports::engine::Document &pages) {
        opened << reports::showOnScreen(report, pages, o.f.boxes);
    };
    // A second form built with the hooks, separate from o.form, which was built without them.
    auto form = o.f.newForm(hooks);
    QVERIFY(form->AbrirExame(exam));
    form->SelecionarRelatorio(u"L"_qs, {});
    form->LaudoRep.settings().device = reports::engine::DeviceType::Screen;
    form->LaudoRep.bindEvent(u"previewFormCreate"_qs, handler);
    // A printer that is not installed, so the window's print button can only end in the "not
    // found" box checked below.
    o.f.registro->GravarOpcao(176, u"Impressora Que Não Existe"_qs); // the laudo's printer
    form->ImprimirRelatorio(exam, u"L"_qs, {});
    QCOMPARE(opened.size(), 1);
    // Taking the window into a unique_ptr destroys it at the end of the test.
    std::unique_ptr<reports::ScreenPreview> window(opened.first());
    QVERIFY(window->isVisible());
    QCOMPARE(window->viewer->pageCount(), 3);
    QCOMPARE(window->isMaximized(), maximized);
    QCOMPARE(window->viewer->zoomSetting() == reports::engine::ZoomSetting::PageWidth, maximized);
    QTest::mouseClick(window->last, Qt::LeftButton);
    QCOMPARE(window->viewer->currentPage(), 3);
    // Its print button prints the pages it shows, to the report's printer.
    QTest::mouseClick(window->print, Qt::LeftButton);
    // The single box shows the print went to the laudo's printer from option 176.
    QCOMPARE(o.f.boxes.texts(), QStringList{u"A impressora \"Impressora Que Não Existe\" não foi encontrada"_qs});
}

void TstPreviewWindow::designPreviewLeavesTheLayoutAsDesigned()
{
    OpenLaudo o;
    // The layout as a designer has it: as stored, not as a print left it.
    reports::engine::Report layout = reports::builtInLaudoRep();
    // The layout's JSON is taken before the preview, to compare with the JSON afterwards.
    const QByteArray designed = reports::engine::templateToJson(layout);
    std::unique_ptr<reports::ScreenPreview> window(reports::showDesignPreview(*o.form, layout, o.f.boxes, nullptr));
    // If no window came back, the failure shows the texts of the message boxes.
    QVERIFY2(window, qPrintable(o.f.boxes.texts().join(u'\n')));
    QCOMPARE(window->viewer->pageCount(), 3);
    QStringList texts;
    for (const auto &page : window->viewer->document().pages)
        texts << page.texts();
    QVERIFY(texts.contains(exam));
    // The handlers hid sections and the stamps filled the hash on the copy, not on the layout.
    QCOMPARE(reports::engine::templateToJson(layout), designed);
}

// Builds the application object the widgets need and runs every slot declared above.
QTEST_MAIN(TstPreviewWindow)
#include "tst_preview_window.moc"
