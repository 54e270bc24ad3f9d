/*
 * Reads every released exam, with its patient and its lab name, inside one read-only transaction.
 * It then fills each exam's macroscopy, microscopy and conclusion pieces through a map of pointers
 * into the exam vector. Finally it prints one A4 PDF for each exam that archivedInDemo selects.
 * The transaction is committed before any file is written, so the PDFs are built only from the
 * in-memory Laudo values. Each file is laid out as a QTextDocument and checked on disk after
 * printing.
 */
#include "schema/generator/DemoLaudos.h"

#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/NomeArquivoSeguro.h"
#include "text/PlainText.h"

#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <stdexcept>

namespace corvelle::schema {
namespace {

// The same filter is used by the exam query and by every section query, so section rows never
// belong to an exam missing from the list.
const QString kReleased = QStringLiteral("EXAMES.ESTADO in ('E', 'T')");

// number holds the PECA value, and text holds the description already reduced to plain text.
struct Piece {
    int number = 0;
    QString text;
};

// The three section vectors start empty in readExams and are filled later by readSection.
struct Laudo {
    QString number;
    QString patient;
    QString lab;
    std::vector<Piece> macroscopy, microscopy, conclusion;
};

// Every released exam with its patient and the laboratory unit its request names, the unit in
// use standing in when the request names none the table knows.
std::vector<Laudo> readExams(db::Transaction &tx)
{
    // The order by NUMEXAME fixes each exam's position in the vector, which is the index
    // archivedInDemo is given, so the same exams get PDFs on every run.
    const db::ResultSet rows = db::query(tx, QStringLiteral(
        "select EXAMES.NUMEXAME, PACIENTES.NOME, coalesce(EMPRESA.EMPR_TX_NOME_FANTASIA, "
        "(select first 1 e2.EMPR_TX_NOME_FANTASIA from EMPRESA e2 order by e2.EMPR_TX_CAMPO4, e2.EMPR_NR_CNPJ)) "
        "from EXAMES left join REQUISICOES on REQUISICOES.NUMEXAME = EXAMES.NUMEXAME "
        "left join PACIENTES on PACIENTES.PACI_NR_PACIENTE = REQUISICOES.PACIENTEID "
        "left join EMPRESA on EMPRESA.EMPR_TX_CAMPO4 = REQUISICOES.REQU_IN_OP3031 where ")
        + kReleased + QStringLiteral(" order by EXAMES.NUMEXAME"));
    std::vector<Laudo> laudos;
    // After this vector is filled, writeDemoLaudos takes pointers into it. They stay valid only
    // because nothing is added to it afterwards.
    laudos.reserve(size_t(rows.size()));
    for (const auto &row : rows.rows())
        laudos.push_back({row[0].toString(), row[1].toString(), row[2].toString(), {}, {}, {}});
    return laudos;
}

// One section's pieces of every released exam, its stored rich text made plain.
void readSection(db::Transaction &tx, const QString &table, QHash<QString, Laudo *> &byNumber,
                 std::vector<Piece> Laudo::*section)
{
    // table is pasted into the SQL text, and it is only ever one of three fixed names. Ordering by
    // PECA appends each exam's pieces in piece order.
    const db::ResultSet rows = db::query(tx, QStringLiteral("select s.NUMEXAME, s.PECA, s.DESCRICAO from ") + table
        + QStringLiteral(" s join EXAMES on EXAMES.NUMEXAME = s.NUMEXAME where ") + kReleased
        + QStringLiteral(" order by s.NUMEXAME, s.PECA"));
    for (const auto &row : rows.rows()) {
        // QHash::value returns a null pointer for a number that is not in the map, so those rows
        // are skipped.
        Laudo *laudo = byNumber.value(row[0].toString());
        if (!laudo)
            continue;
        // Windows line ends become plain newlines, and trimming drops blank space around the text,
        // so a piece does not begin or end with empty lines.
        QString text = text::TextoPlano(row[2].toString());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        (laudo->*section).push_back({row[1].toInt(), text.trimmed()});
    }
}

// Every text run uses the same font family; only the size and the weight change.
QTextCharFormat charFormat(qreal points, bool bold)
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("DejaVu Sans")});
    f.setFontPointSize(points);
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return f;
}

// insertBlock opens a new block after the cursor, so each call appends one paragraph; the format
// applies to both the block's character format and the text.
void paragraph(QTextCursor &cursor, const QString &text, const QTextCharFormat &format,
               Qt::Alignment alignment = Qt::AlignLeft, qreal spaceBefore = 0)
{
    QTextBlockFormat block;
    block.setAlignment(alignment);
    block.setTopMargin(spaceBefore);
    cursor.insertBlock(block, format);
    cursor.insertText(text, format);
}

// An exam with no rows for a section prints no heading for it. The "Peça n" subheadings appear
// only when there are two or more pieces, so a single-piece exam shows the title followed directly
// by its text.
void section(QTextCursor &cursor, const QString &title, const std::vector<Piece> &pieces)
{
    if (pieces.empty())
        return;
    paragraph(cursor, title, charFormat(11, true), Qt::AlignLeft, 10);
    for (const Piece &piece : pieces) {
        if (pieces.size() > 1)
            paragraph(cursor, QStringLiteral("Peça %1").arg(piece.number), charFormat(10, true), Qt::AlignLeft, 4);
        paragraph(cursor, piece.text, charFormat(10, false));
    }
}

// The order is fixed: lab name, title, exam number, patient, the three sections in workflow order,
// and the signature note aligned right.
void writePdf(const Laudo &laudo, const QString &path)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // The first block exists already; the lab's name takes it.
    QTextBlockFormat first;
    first.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(first);
    cursor.insertText(laudo.lab, charFormat(14, true));
    paragraph(cursor, QStringLiteral("Laudo de exame anatomopatológico"), charFormat(11, false), Qt::AlignHCenter);
    paragraph(cursor, QStringLiteral("Exame: ") + laudo.number, charFormat(10, true), Qt::AlignLeft, 14);
    paragraph(cursor, QStringLiteral("Paciente: ") + laudo.patient, charFormat(10, false));
    section(cursor, QStringLiteral("Macroscopia"), laudo.macroscopy);
    section(cursor, QStringLiteral("Microscopia"), laudo.microscopy);
    section(cursor, QStringLiteral("Conclusão"), laudo.conclusion);
    paragraph(cursor, QStringLiteral("Laudo assinado eletronicamente"), charFormat(9, false), Qt::AlignRight, 18);

    {
        // The writer lives in its own scope, so it is destroyed, ending its output, before the
        // file is checked below.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Laudo ") + laudo.number);
        writer.setCreator(QStringLiteral("corvelle-demo-db"));
        document.print(&writer);
    }
    const QFileInfo written(path);
    // A file that exists but has zero bytes counts as a failure too.
    if (!written.isFile() || written.size() == 0)
        throw std::runtime_error("cannot write the laudo " + path.toStdString());
}

} // namespace

// The pointer map is built only after laudos is complete, so the pointers stay valid. folder is
// joined to the name with no separator added.
int writeDemoLaudos(db::Connection &connection, const QString &folder)
{
    db::Transaction tx(connection, db::TransactionOptions().setReadOnly(true));
    std::vector<Laudo> laudos = readExams(tx);
    QHash<QString, Laudo *> byNumber;
    for (Laudo &laudo : laudos)
        byNumber.insert(laudo.number, &laudo);
    readSection(tx, QStringLiteral("MACROSCOPIAS"), byNumber, &Laudo::macroscopy);
    readSection(tx, QStringLiteral("MICROSCOPIAS"), byNumber, &Laudo::microscopy);
    readSection(tx, QStringLiteral("CONCLUSOES"), byNumber, &Laudo::conclusion);
    tx.commit();

    int written = 0;
    for (size_t i = 0; i < laudos.size(); ++i) {
        // For example, indexes 0, 1, 3 and 4 get files, while 2 and 5 do not.
        if (!archivedInDemo(int(i)))
            continue;
        writePdf(laudos[i], folder + platform::NomeArquivoSeguro(laudos[i].number) + QStringLiteral(".pdf"));
        ++written;
    }
    return written;
}

bool archivedInDemo(int releasedIndex)
{
    // Indexes 2, 5, 8 and so on give false, which is the third exam of each group of three.
    return releasedIndex % 3 != 2;
}

} // namespace corvelle::schema
