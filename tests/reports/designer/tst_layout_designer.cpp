// The layout designer offscreen, driven with mouse and key events on a laudo template of a real
// lab database: what it saves loads back with exactly the changes made, and prints them.
#include "LaudoFixture.h"
#include "PopplerTools.h"
#include "reports/designer/DesignCanvas.h"
#include "reports/designer/DesignDocument.h"
#include "reports/designer/LayoutDesigner.h"
#include "reports/designer/PropertyPanel.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/Template.h"
#include "reports/form/LaudoModel.h"
#include "reports/form/TemplateFile.h"
#include "reports/laudo/BuiltInLayouts.h"
#include "support/LabRows.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMimeData>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace corvelle;
namespace engine = corvelle::reports::engine;
using reports::designer::DesignCanvas;
using reports::designer::LayoutDesigner;

namespace {

const QString exam = QStringLiteral("AP26/00050");
const QString model = QStringLiteral("Laudo da casa");

reports::designer::DesignerContext contextOf(reports::TfmRelatorios &form)
{
    return {&form.data().pipelines(), form.handlers().names(), {}};
}

// A click on an item of a combo box's list, as the operator chooses it.
void choose(QComboBox *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    // A release right after the list opens is taken as the end of the opening click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const int row = box->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTRY_VERIFY(!view->isVisible());
    box->window()->activateWindow();
}

void typeNumber(QAbstractSpinBox *box, const QString &number)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, number);
    QTest::keyClick(box, Qt::Key_Return);
}

int headerIndex(reports::designer::DesignDocument &doc)
{
    const auto bands = doc.bands();
    for (size_t i = 0; i < bands.size(); ++i)
        if (bands[i] == doc.report().pageHeader())
            return int(i);
    return -1;
}

// The exam, and a laudo template of the laboratory made from the built-in layout, in the
// catalogue; the user may maintain the catalogue. Returns the template's file.
QString writeExamAndTemplate(LaudoFixture &f)
{
    testing::ExamRows e;
    e.number = exam;
    testing::insertExam(f.database.connection(), e);
    const QString file = f.modelsFolder + reports::templateFileName(model, 3);
    if (!reports::saveTemplateFile(reports::builtInLaudoRep(), file, f.boxes))
        qFatal("the template file cannot be written");
    testing::insertRow(f.database.connection(), u"TEMPLATES"_qs, {{u"NOME"_qs, model}, {u"TIPO"_qs, 3}});
    f.grant(u"RelAltCmd"_qs);
    return file;
}

const engine::TextItem *findText(const engine::Page &page, const QString &text)
{
    for (const engine::Primitive &p : page.items)
        if (const auto *t = std::get_if<engine::TextItem>(&p); t && t->text == text)
            return t;
    return nullptr;
}

} // namespace

class TstLayoutDesigner : public QObject {
    Q_OBJECT
private slots:
    void editsTheLaudoHeaderAndSavesThem();
    void selectionKeysAndClipboard();
    void notSavedMeansNotKept();
    void dropFromThePaletteAndPreview();

private:
    reports::TfmRelatorios *m_form = nullptr; // the form whose pipelines and handlers the designer offers
};

void TstLayoutDesigner::editsTheLaudoHeaderAndSavesThem()
{
    LaudoFixture f;
    const QString file = writeExamAndTemplate(f);
    reports::ReportFormHooks hooks;
    QPointF addedAt;
    hooks.designLayout = [&](engine::Report &report) {
        LayoutDesigner d(report, contextOf(*m_form));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QDir().mkpath(QStringLiteral(CORVELLE_BINARY_DIR "/test-output/designer"));
        d.grab().save(QStringLiteral(CORVELLE_BINARY_DIR "/test-output/designer/laudo-designer.png"));
        auto &doc = d.document();
        DesignCanvas *canvas = d.canvas;
        const int header = headerIndex(doc);
        QVERIFY(header >= 0);

        // 1. A label from the palette, clicked into the header at 100 mm, 40 mm.
        QTest::mouseClick(d.palette.at(engine::ComponentKind::Label), Qt::LeftButton);
        QVERIFY(canvas->armedKind());
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->pointAt(header, {100, 40}));
        QCOMPARE(doc.selection(), QStringList{u"Label1"_qs});
        QCOMPARE(doc.component(u"Label1"_qs)->geometry().topLeft(), QPointF(100, 40));
        // 2. Dragged 10 mm to the right.
        const QPoint from = canvas->componentRect(u"Label1"_qs).center();
        const QPoint to = from + QPoint(int(std::lround(10 * canvas->pixelsPerMm())), 0);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
        QCOMPARE(doc.component(u"Label1"_qs)->geometry().topLeft(), QPointF(110, 40));
        // 3. A 16-point font.
        typeNumber(d.properties->spFontSize, u"16"_qs);
        QCOMPARE(static_cast<engine::TextComponent *>(doc.component(u"Label1"_qs))->font().pointSize(), 16);
        // 4. Bound to the exam number: the label becomes a field text.
        choose(d.properties->cbPipeline, u"PipeExames"_qs);
        choose(d.properties->cbField, u"NUMEXAME"_qs);
        QCOMPARE(doc.component(u"Label1"_qs)->kind(), engine::ComponentKind::DBText);
        QCOMPARE(doc.component(u"Label1"_qs)->binding().field, u"NUMEXAME"_qs);

        // Undo twice (the binding, the font), redo once (the font).
        canvas->setFocus();
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc.component(u"Label1"_qs)->kind(), engine::ComponentKind::Label);
        QCOMPARE(static_cast<engine::TextComponent *>(doc.component(u"Label1"_qs))->font().pointSize(),
                 static_cast<engine::TextComponent *>(engine::createComponent(engine::ComponentKind::Label).get())->font().pointSize());
        QTest::keyClick(canvas, Qt::Key_Y, Qt::ControlModifier);
        auto *label = static_cast<engine::TextComponent *>(doc.component(u"Label1"_qs));
        QCOMPARE(label->kind(), engine::ComponentKind::Label);
        QCOMPARE(label->font().pointSize(), 16);
        QCOMPARE(label->geometry().topLeft(), QPointF(110, 40));
        QVERIFY(!label->binding().isSet());
        addedAt = label->geometry().topLeft();
        d.accept();
    };
    m_form = nullptr;
    auto form = f.newForm(hooks);
    m_form = form.get();
    QVERIFY(form->AbrirExame(exam));
    form->SelecionarRelatorio(u"L"_qs, model);
    QCOMPARE(form->LaudoRep.templateName(), model);
    f.boxes.clear();
    f.boxes.queueAnswer(platform::MessageButton::Yes); // "Deseja salvar o modelo?"
    form->DBNavigator1Click(reports::TfmRelatorios::NavigatorAction::Edit);
    QCOMPARE(f.boxes.texts(), QStringList{u"Deseja salvar o modelo?"_qs});

    // The file holds the built-in layout plus exactly that label.
    engine::Report expected = reports::builtInLaudoRep();
    {
        auto label = engine::createComponent(engine::ComponentKind::Label);
        label->setName(u"Label1"_qs);
        label->setGeometry(QRectF(QPointF(110, 40), QSizeF(30, 5)));
        auto *text = static_cast<engine::TextComponent *>(label.get());
        text->setText(u"Label1"_qs);
        QFont font = text->font();
        font.setPointSize(16);
        text->setFont(font);
        expected.pageHeader()->add(std::move(label));
    }
    engine::Report saved;
    QString error;
    QVERIFY2(engine::loadTemplate(saved, file, &error), qPrintable(error));
    QCOMPARE(QString::fromUtf8(engine::templateToJson(saved)), QString::fromUtf8(engine::templateToJson(expected)));

    // A laudo printed with the template shows the label where it was put, in its font.
    const QString pdf = f.renderLaudo(exam, model);
    QVERIFY2(enginetest::pdfText(pdf).contains(u"Label1"_qs), qPrintable(f.boxes.texts().join(u'\n')));
    auto printing = f.newForm();
    QVERIFY(printing->AbrirExame(exam));
    printing->SelecionarRelatorio(u"L"_qs, model);
    const engine::Document doc = engine::layoutReport(printing->LaudoRep, printing->layoutEnvironment());
    const engine::TextItem *item = findText(doc.pages.at(0), u"Label1"_qs);
    QVERIFY(item);
    const engine::Margins margins = printing->LaudoRep.settings().margins;
    QCOMPARE(item->rect.topLeft(), QPointF(margins.left + addedAt.x(), margins.top + addedAt.y()));
    QCOMPARE(item->font.pointSize(), 16);
}

void TstLayoutDesigner::selectionKeysAndClipboard()
{
    LaudoFixture f;
    auto form = f.newForm();
    m_form = form.get();
    // The blank report: bands with nothing in them yet.
    engine::Report report = reports::builtInLayout(u"Blank"_qs);
    LayoutDesigner d(report, contextOf(*form));
    d.show();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto &doc = d.document();
    DesignCanvas *canvas = d.canvas;
    const int header = headerIndex(doc);
    // Two labels, put at 20 mm and 60 mm, 3 mm down.
    for (double x : {20.0, 60.0}) {
        QTest::mouseClick(d.palette.at(engine::ComponentKind::Label), Qt::LeftButton);
        QVERIFY(canvas->armedKind());
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->pointAt(header, {x, 3}));
    }
    QVERIFY(doc.component(u"Label2"_qs));
    doc.component(u"Label2"_qs)->setGeometry(QRectF(60, 5, 20, 7));
    // A rubber band around both selects both.
    QTest::mousePress(canvas, Qt::LeftButton, {}, canvas->pointAt(header, {15, 1}));
    QTest::mouseMove(canvas, canvas->pointAt(header, {50, 6}));
    QTest::mouseMove(canvas, canvas->pointAt(header, {90, 12.5}));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, canvas->pointAt(header, {90, 12.5}));
    QCOMPARE(doc.selection(), (QStringList{u"Label1"_qs, u"Label2"_qs}));
    // Aligned to the first one's top, made the same size.
    d.acAlignTop->trigger();
    d.acSameWidth->trigger();
    d.acSameHeight->trigger();
    QCOMPARE(doc.component(u"Label2"_qs)->geometry(), QRectF(60, 3, 30, 5));
    // Arrows: half a millimetre, a tenth with Shift, Ctrl resizes.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier);
    const QRectF moved = doc.component(u"Label1"_qs)->geometry();
    QCOMPARE(moved.topLeft(), QPointF(20.5, 3.1));
    QCOMPARE(moved.width(), 30.5);
    // Shift+click leaves one selected; copy, paste: a third label beside it.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, canvas->componentRect(u"Label2"_qs).center());
    QCOMPARE(doc.selection(), QStringList{u"Label1"_qs});
    QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(doc.selection(), QStringList{u"Label3"_qs});
    QCOMPARE(doc.component(u"Label3"_qs)->geometry().topLeft(), moved.topLeft() + QPointF(2, 2));
    // Del takes it away; Ctrl+Z brings it back.
    QTest::keyClick(canvas, Qt::Key_Delete);
    QVERIFY(!doc.component(u"Label3"_qs));
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(doc.component(u"Label3"_qs));
    // The band: its height in the panel is one change.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->bandCaption(header).center());
    QCOMPARE(doc.selectedBand(), header);
    typeNumber(d.properties->spBandHeight, u"25"_qs);
    QCOMPARE(report.pageHeader()->heightMm(), 25.0);
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(report.pageHeader()->heightMm(), 13.2);
}

void TstLayoutDesigner::notSavedMeansNotKept()
{
    LaudoFixture f;
    const QString file = writeExamAndTemplate(f);
    const QByteArray onDisk = [&] {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    reports::ReportFormHooks hooks;
    hooks.designLayout = [&](engine::Report &report) {
        LayoutDesigner d(report, contextOf(*m_form));
        d.document().addComponent(engine::ComponentKind::Label, headerIndex(d.document()), {100, 40});
    };
    auto form = f.newForm(hooks);
    m_form = form.get();
    QVERIFY(form->AbrirExame(exam));
    form->SelecionarRelatorio(u"L"_qs, model);
    f.boxes.queueAnswer(platform::MessageButton::No);
    form->DBNavigator1Click(reports::TfmRelatorios::NavigatorAction::Edit);
    // Neither the file nor the form's laudo keep the label.
    QVERIFY(!form->LaudoRep.component(u"Label1"_qs));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), onDisk);
}

void TstLayoutDesigner::dropFromThePaletteAndPreview()
{
    LaudoFixture f;
    auto form = f.newForm();
    engine::Report report = reports::builtInLayout(u"Blank"_qs);
    reports::designer::DesignerContext context = contextOf(*form);
    QList<QWidget *> previewedOver;
    context.preview = [&](QWidget *designer) { previewedOver << designer; };
    LayoutDesigner d(report, context);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    DesignCanvas *canvas = d.canvas;
    // What a drag from the palette's "Código de barras" carries, dropped into the detail band.
    QMimeData mime;
    mime.setData(QString::fromLatin1(reports::designer::kComponentMime), "barCode");
    const int detail = 1; // header, detail, footer
    const QPointF at = canvas->pointAt(detail, {40, 2});
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &drop);
    engine::Component *barCode = d.document().component(u"BarCode1"_qs);
    QVERIFY(barCode);
    QCOMPARE(barCode->kind(), engine::ComponentKind::BarCode);
    QCOMPARE(barCode->geometry().topLeft(), QPointF(40, 2));
    QCOMPARE(d.document().bandOf(u"BarCode1"_qs), detail);
    // F9 shows the report as it would print, over the designer.
    QVERIFY(d.acPreview->isVisible());
    d.acPreview->trigger();
    QCOMPARE(previewedOver, QList<QWidget *>{&d});
}

QTEST_MAIN(TstLayoutDesigner)
#include "tst_layout_designer.moc"
