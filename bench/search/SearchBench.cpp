// corvelle-bench-search: how long "Listar" takes for a hundred thousand exams, split into the
// query (statement run and every row fetched) and the filling of the source list, and how the
// filling compares with adding the items one by one.
//
// Without --database it makes its own lab database in a temporary folder: N exams at stage
// "Entrega", each with its request, released over the last 30 days and none sent, so the
// start-up panel lists every one. With --database (a file from corvelle-demo-db, say) it lists
// every unsent exam that has a request.
#include "db/DataModule.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/MessageService.h"
#include "search/ExamQuery.h"
#include "search/ListFilling.h"
#include "search/SelectionLists.h"
#include "schema/generator/SchemaDatabase.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

using namespace corvelle;

namespace {
QTextStream out(stdout);

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void createDatabase(const QString &path, int exams, QDate today)
{
    db::Connection connection = schema::createDatabaseFromSchema(path);
    db::Transaction tx(connection);
    db::Statement exam(tx, QStringLiteral("insert into EXAMES (NUMEXAME, ESTADO, DATALIBERACAO, SIGLA) "
                                          "values (:NUMEXAME, 'E', :LIBERACAO, 'AP')"));
    db::Statement request(tx, QStringLiteral("insert into REQUISICOES (NUMEXAME, RECEPCAODATA, CONVENIO) "
                                             "values (:NUMEXAME, :RECEPCAO, 'Unimed')"));
    for (int i = 0; i < exams; ++i) {
        const QString number = QStringLiteral("%1/%2").arg(2024 - i % 3).arg(i, 7, 10, QLatin1Char('0'));
        const QDateTime released(today.addDays(-(i % 30)), QTime(8 + i % 10, i % 60));
        exam.set(u"NUMEXAME", number);
        exam.set(u"LIBERACAO", released);
        exam.execute(tx);
        request.set(u"NUMEXAME", number);
        request.set(u"RECEPCAO", released.addDays(-4));
        request.execute(tx);
    }
    tx.commit();
}

struct Figures {
    double query = 0;
    double fill = 0;
    qsizetype rows = 0;
};

// One "Listar" as the panel runs it: the statement on the multi-use query, then the list.
Figures listOnce(db::TdmCorvelle &dm, const search::ExamQuery &query, QListWidget *list, QProgressBar *gauge)
{
    Figures f;
    list->clear();
    QElapsedTimer t;
    t.start();
    dm.trMultiUso.ensureStarted();
    search::assignExamQuery(dm.quMultiUso, query);
    dm.quMultiUso.open();
    f.query = ms(t);
    f.rows = dm.quMultiUso.recordCount();
    t.restart();
    search::appendColumn(dm.quMultiUso, QStringLiteral("NumExame"), list, gauge);
    gauge->hide();
    const double appended = ms(t);
    QApplication::processEvents(); // the list lays out and paints as the operator sees it
    f.fill = ms(t);
    out << "  (appended " << qRound(appended) << " ms, laid out and painted " << qRound(f.fill - appended) << " ms)\n";
    dm.trMultiUso.commit();
    dm.quMultiUso.close();
    return f;
}

// The same rows added one at a time with the list painting, for comparison.
double fillOneByOne(db::TdmCorvelle &dm, const search::ExamQuery &query, QListWidget *list, QProgressBar *gauge)
{
    list->clear();
    dm.trMultiUso.ensureStarted();
    search::assignExamQuery(dm.quMultiUso, query);
    dm.quMultiUso.open();
    QElapsedTimer t;
    t.start();
    gauge->setRange(0, int(dm.quMultiUso.recordCount()));
    gauge->show();
    int n = 0;
    for (dm.quMultiUso.first(); !dm.quMultiUso.eof(); dm.quMultiUso.next()) {
        list->addItem(dm.quMultiUso.text(u"NumExame"));
        gauge->setValue(++n);
    }
    gauge->hide();
    QApplication::processEvents();
    const double elapsed = ms(t);
    dm.trMultiUso.commit();
    dm.quMultiUso.close();
    return elapsed;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption examsOption("exams", "Exams in the generated database (default 100000).", "N", "100000");
    const QCommandLineOption databaseOption("database", "An existing lab database to list from.", "PATH");
    const QCommandLineOption runsOption("runs", "Searches to time (default 3).", "N", "3");
    parser.addOptions({examsOption, databaseOption, runsOption});
    parser.process(app);

    const QDate today = QDate::currentDate();
    QTemporaryDir folder;
    QString path = parser.value(databaseOption);
    search::SearchFilter filter;
    if (path.isEmpty()) {
        path = folder.filePath("bench.fdb");
        const int exams = parser.value(examsOption).toInt();
        QElapsedTimer t;
        t.start();
        createDatabase(path, exams, today);
        out << "generated " << exams << " exams in " << qRound(ms(t)) << " ms\n";
        filter = search::startupFilter(today);
    } else {
        out << "database " << path << "\n";
    }
    const search::ExamQuery query = search::buildExamQuery(filter);

    platform::RecordingMessageService boxes;
    db::TdmCorvelle dm(boxes, folder.path());
    dm.dbFBTalvora = db::Connection::open(path);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *src = new QListWidget;
    auto *dst = new QListWidget;
    auto *gauge = new QProgressBar;
    auto *locate = new QLineEdit;
    auto *lbDisp = new QLabel;
    auto *lbSel = new QLabel;
    QToolButton *buttons[4];
    for (QToolButton *&b : buttons) {
        b = new QToolButton;
        layout->addWidget(b);
    }
    for (QWidget *w : {static_cast<QWidget *>(locate), static_cast<QWidget *>(src), static_cast<QWidget *>(gauge),
                       static_cast<QWidget *>(dst), static_cast<QWidget *>(lbDisp), static_cast<QWidget *>(lbSel)})
        layout->addWidget(w);
    search::SelectionLists lists({src, dst, buttons[0], buttons[1], buttons[2], buttons[3], locate, lbDisp, lbSel});
    window.resize(571, 543);
    window.show();
    QApplication::processEvents();

    const int runs = qMax(1, parser.value(runsOption).toInt());
    Figures best{1e18, 1e18, 0};
    for (int i = 0; i < runs; ++i) {
        const Figures f = listOnce(dm, query, src, gauge);
        out << "run " << i + 1 << ": " << f.rows << " exams, query " << qRound(f.query) << " ms, list filling "
            << qRound(f.fill) << " ms\n";
        best.query = qMin(best.query, f.query);
        best.fill = qMin(best.fill, f.fill);
        best.rows = f.rows;
    }
    out << "best: query " << qRound(best.query) << " ms, list filling " << qRound(best.fill) << " ms ("
        << QString::number(100.0 * best.fill / best.query, 'f', 0) << "% of the query)\n";

    QElapsedTimer t;
    t.start();
    lists.BtnIncAllClick();
    QApplication::processEvents();
    out << "\">>\" with " << dst->count() << " exams: " << qRound(ms(t)) << " ms\n";
    t.restart();
    lists.BtnExAllClick();
    QApplication::processEvents();
    out << "\"<<\" back: " << qRound(ms(t)) << " ms\n";

    out << "for comparison, one item at a time with the gauge per row: "
        << qRound(fillOneByOne(dm, query, src, gauge)) << " ms\n";
    out.flush();
    return 0;
}
