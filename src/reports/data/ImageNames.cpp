/*
 * Builds picture file names: exam, section, piece and picture are concatenated, forbidden
 * characters become underscores, and ".jpg" is appended. The per-source functions only choose
 * which row fields fill those parts.
 */
#include "reports/data/ImageNames.h"

#include "db/Dataset.h"

namespace corvelle::reports {

using namespace Qt::StringLiterals;

QString replaceForbiddenCharacters(QString text, QChar replacement)
{
    // One whole-text pass per forbidden character.
    for (QChar c : QStringView(ForbiddenNameCharacters))
        text.replace(c, replacement);
    return text;
}

QString imageFileName(const QString &exam, const QString &section, const QString &piece, const QString &picture)
{
    // For example, exam "12.345", section "A", piece "1" and picture "2" give "12_345A12.jpg".
    return replaceForbiddenCharacters(exam + section + piece + picture, u'_') + u".jpg"_s;
}

namespace {

QString perPiece(const db::Dataset &row, const QString &section, QStringView pictureField)
{
    return imageFileName(row.text(u"NumExame"), section, row.text(u"Peca"), row.text(pictureField));
}

} // namespace

QString NomeImagemMacro(const db::Dataset &row)
{
    return perPiece(row, u"A"_s, u"IMMA_NR_IMAGEM");
}

QString NomeImagemMicro(const db::Dataset &row)
{
    return perPiece(row, u"I"_s, u"IMMI_NR_IMAGEM");
}

QString NomeImagemConc(const db::Dataset &row)
{
    return perPiece(row, u"C"_s, u"IMCO_NR_IMAGEM");
}

QString NomeImagemGeral(const db::Dataset &row)
{
    return imageFileName(row.text(u"NumExame"), row.text(u"TIPO").trimmed(), QString(), row.text(u"IMAGENS_ID"));
}

} // namespace corvelle::reports
