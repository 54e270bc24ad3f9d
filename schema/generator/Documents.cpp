/*
 * Computes mod-11 check digits for CPF and CNPJ numbers, builds phone numbers from random digits,
 * and reduces names to lowercase ASCII letters and digits. The functions that take DemoRandom
 * advance its shared stream with each digit they draw.
 */
#include "schema/generator/Documents.h"

namespace corvelle::schema {

namespace {
int checkDigit(const QString &digits, int firstWeight, int wrapAfter)
{
    // Weights run down from firstWeight to 2 and, for CNPJ, restart at 9 (wrapAfter).
    int sum = 0;
    int weight = firstWeight;
    for (const QChar c : digits) {
        // Each character must be a decimal digit; its value is multiplied by the current weight.
        sum += (c.unicode() - u'0') * weight;
        weight = (weight == 2 && wrapAfter) ? wrapAfter : weight - 1;
    }
    const int r = sum % 11;
    // For example, a sum of 105 leaves 6, giving the digit 5; a sum of 100 leaves 1, giving 0.
    return r < 2 ? 0 : 11 - r;
}
} // namespace

QString cpfDigits(DemoRandom &random)
{
    QString d = random.digits(9);
    d += QChar(u'0' + checkDigit(d, 10, 0));
    d += QChar(u'0' + checkDigit(d, 11, 0));
    return d;
}

QString phoneNumber(DemoRandom &random, const char *prefix)
{
    QString p = QString::fromLatin1(prefix);
    p += random.digits(3);
    p += u'-';
    p += random.digits(4);
    return p;
}

QString cnpjFormatted(const QString &base, const QString &branch)
{
    QString d = base + branch;
    // The 12 digits take weights 5,4,3,2,9,8,...,2; the second pass covers 13 digits, starting at
    // 6.
    d += QChar(u'0' + checkDigit(d, 5, 9));
    d += QChar(u'0' + checkDigit(d, 6, 9));
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
}

QString asciiHandle(const QString &text)
{
    QString out;
    // Decomposing first splits an accented letter into its base letter and a combining mark, so
    // "ç" keeps its "c" while the mark, blanks and apostrophes are dropped.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c.toLower();
    }
    return out;
}

} // namespace corvelle::schema
