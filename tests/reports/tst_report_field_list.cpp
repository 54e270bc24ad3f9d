// The compact field lists the data sources are declared with.
#include "reports/data/FieldList.h"

#include <QTest>

using namespace corvelle;

// Each row is either parsed by parseFieldList and described field by field, or expected to make it
// throw std::invalid_argument.
class TstReportFieldList : public QObject {
    Q_OBJECT
private slots:
    void parses_data();
    void parses();
    void refuses_data();
    void refuses();
};

void TstReportFieldList::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("described"); // name:type:size:scale:kind:format:required, one per field

    // t14 req is text of size 14 marked required, f1 is fixed of width 1, and a bare t has size 0.
    QTest::newRow("text and fixed") << "NUMEXAME t14 req; ESTADO f1; SEM t"
                                    << "NUMEXAME:0:14:0:0::1|ESTADO:1:1:0:0::0|SEM:0:0:0:0::0";
    // dec2 puts 2 in the scale, and the calc mark sets kind 1.
    QTest::newRow("numbers") << "A si; B i; C i64; D dbl; E dec2; F cur calc"
                             << "A:2:0:0:0::0|B:3:0:0:0::0|C:4:0:0:0::0|D:5:0:0:0::0|E:6:0:2:0::0|F:7:0:0:1::0";
    // A quoted format may hold blanks and colons and becomes the display format; Z has none.
    QTest::newRow("dates with formats") << "X ts 'dd/mm/yy hh:nn:ss'; Y d 'dd/mm/yy'; Z ts"
                                        << "X:8:0:0:0:dd/mm/yy hh:nn:ss:0|Y:9:0:0:0:dd/mm/yy:0|Z:8:0:0:0::0";
    // Comma-separated names share the one type that follows, each becoming its own field.
    QTest::newRow("several names share a type") << "RECEPUSU, MACROUSU, CONCUSU t15; M memo; B blob"
                                                << "RECEPUSU:0:15:0:0::0|MACROUSU:0:15:0:0::0|CONCUSU:0:15:0:0::0|"
                                                   "M:11:0:0:0::0|B:12:0:0:0::0";
    // A lookup clause sets kind 2 and keeps the format given before it.
    QTest::newRow("lookup") << "nfLoteData d 'dd/mm/yy' lookup(LoteData in quLotesDet by NumExame)"
                            << "nfLoteData:9:0:0:2:dd/mm/yy:0";
}

void TstReportFieldList::parses()
{
    QFETCH(QString, text);
    QFETCH(QString, described);
    const reports::FieldList list = reports::parseFieldList(text);
    QStringList got;
    // Type, kind and required are printed as integers, so each expected string ties a type word to
    // its enum value.
    for (const db::FieldDef &f : list.fields)
        got << QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
                   .arg(f.name)
                   .arg(int(f.type))
                   .arg(f.size)
                   .arg(f.scale)
                   .arg(int(f.kind))
                   .arg(f.displayFormat)
                   .arg(int(f.required));
    QCOMPARE(got.join(u'|'), described);
}

void TstReportFieldList::refuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no type") << "NUMEXAME";
    QTest::newRow("unknown type") << "NUMEXAME x14";
    QTest::newRow("fixed without width") << "ESTADO f";
    QTest::newRow("unknown mark") << "NUMEXAME t14 obrigatorio";
    // Every row here must throw: a lookup needs an "in" source, and a name list must not end in a
    // comma.
    QTest::newRow("lookup without source") << "nfX t20 lookup(Nome by NumExame)";
    QTest::newRow("dangling comma") << "A, t15";
}

void TstReportFieldList::refuses()
{
    QFETCH(QString, text);
    // Only std::invalid_argument satisfies the check; any other exception, or none, fails the row.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, reports::parseFieldList(text));
}

QTEST_GUILESS_MAIN(TstReportFieldList)
#include "tst_report_field_list.moc"
