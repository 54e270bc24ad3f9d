#pragma once
// The picture files of an exam: Talvora saves each picture of a row under a name made of the
// exam number, the section, the piece and the picture number, and the report form must find
// the file under that same name.
#include <QChar>
#include <QString>
#include <QStringView>

namespace corvelle::db { class Dataset; }

namespace corvelle::reports {

// The characters a picture's name may not hold, in the order they are replaced.
inline constexpr char16_t ForbiddenNameCharacters[] = u".\"/\\[]|<>+:=;,";

// Every forbidden character of text replaced by replacement.
QString replaceForbiddenCharacters(QString text, QChar replacement);

// exam + section + piece + picture, forbidden characters as "_", then ".jpg". The parts are
// joined without separators, so piece 1 picture 23 and piece 12 picture 3 share a name.
QString imageFileName(const QString &exam, const QString &section, const QString &piece,
                      const QString &picture);

// The file name (no folder) of the current row of an image source: macroscopy "A",
// microscopy "I", conclusion "C"; the generic images use the row's TIPO, trimmed, and its
// IMAGENS_ID, without a piece.
QString NomeImagemMacro(const db::Dataset &row);
QString NomeImagemMicro(const db::Dataset &row);
QString NomeImagemConc(const db::Dataset &row);
QString NomeImagemGeral(const db::Dataset &row);

} // namespace corvelle::reports
