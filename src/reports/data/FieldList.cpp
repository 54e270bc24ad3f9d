/*
 * Turns the compact field-list text into field definitions and lookup declarations. parseFieldList
 * splits the text at semicolons and cuts each entry into tokens with tokens. It then reads the
 * names, sets the type with applyType and applies the trailing marks. Each name gets its own copy
 * of one prototype FieldDef, plus a LookupDecl when the entry has a lookup. Any entry it cannot
 * read ends in fail, which throws std::invalid_argument.
 */
#include "reports/data/FieldList.h"

#include <QRegularExpression>
#include <optional>
#include <stdexcept>

namespace corvelle::reports {

namespace {

// The message is in Portuguese and quotes the trimmed entry. Because fail is noreturn, a call can
// end a branch of a function that must otherwise return a value, as in parseLookup.
[[noreturn]] void fail(const QString &entry, const QString &why)
{
    throw std::invalid_argument(QStringLiteral("Campo \"%1\": %2").arg(entry.trimmed(), why).toStdString());
}

// Splits at blanks, keeping 'quoted formats' and lookup(...) whole.
QStringList tokens(const QString &entry)
{
    QStringList out;
    QString current;
    // Non-null while inside a quote or parentheses, holding the character that ends it. Blanks met
    // there stay in the token, so 'dd/mm/yy hh:nn:ss' is one token. Parentheses do not nest: the
    // first ')' closes the group.
    QChar closer;
    for (const QChar c : entry) {
        if (!closer.isNull()) {
            current += c;
            if (c == closer)
                closer = QChar();
            continue;
        }
        if (c == u'\'')
            closer = u'\'';
        else if (c == u'(')
            closer = u')';
        if (c.isSpace() && closer.isNull()) {
            if (!current.isEmpty())
                out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.isEmpty())
        out << current;
    return out;
}

bool applyType(db::FieldDef &f, const QString &token)
{
    // The digits may be absent, and then toInt gives 0. So "t" yields size 0, "dec" yields scale
    // 0, and "f" or "f0" is refused below.
    static const QRegularExpression sized(QStringLiteral("^(t|f|dec)(\\d*)$"));
    using T = db::FieldType;
    static const QList<QPair<QString, T>> plain = {
        {QStringLiteral("si"), T::SmallInt}, {QStringLiteral("i"), T::Integer}, {QStringLiteral("i64"), T::Int64},
        {QStringLiteral("dbl"), T::Double},  {QStringLiteral("cur"), T::Currency}, {QStringLiteral("ts"), T::Timestamp},
        {QStringLiteral("d"), T::Date},      {QStringLiteral("memo"), T::Memo},    {QStringLiteral("blob"), T::Blob}};
    for (const auto &[name, type] : plain)
        if (token == name) {
            f.type = type;
            return true;
        }
    const auto m = sized.match(token);
    if (!m.hasMatch())
        return false;
    const QString kind = m.captured(1);
    const int n = m.captured(2).toInt();
    if (kind == u"t") {
        f.type = T::Text;
        f.size = n;
    } else if (kind == u"f") {
        if (n <= 0)
            return false;
        f.type = T::Fixed;
        f.size = n;
    } else {
        f.type = T::Decimal;
        f.scale = n;
    }
    return true;
}

LookupDecl parseLookup(const QString &entry, const QString &token)
{
    static const QRegularExpression re(QStringLiteral("^lookup\\(\\s*(\\w+)\\s+in\\s+(\\w+)\\s+by\\s+(\\w+)\\s*\\)$"));
    const auto m = re.match(token);
    if (!m.hasMatch())
        fail(entry, QStringLiteral("lookup ilegível"));
    // The regex captures result, source and key in that order, while LookupDecl runs field,
    // source, key, result. Field stays empty until each name fills it. For example,
    // lookup(LoteNome in quLotesDet by NumExame) gives source quLotesDet, key NumExame and result
    // LoteNome.
    return {QString(), m.captured(2), m.captured(3), m.captured(1)};
}

} // namespace

FieldList parseFieldList(const QString &text)
{
    FieldList list;
    for (const QString &entry : text.split(u';', Qt::SkipEmptyParts)) {
        if (entry.trimmed().isEmpty())
            continue;
        const QStringList t = tokens(entry);
        QStringList names;
        qsizetype i = 0;
        while (i < t.size() && t[i].endsWith(u',')) {
            names << t[i].chopped(1);
            ++i;
        }
        if (i >= t.size())
            fail(entry, QStringLiteral("sem tipo"));
        names << t[i++];
        db::FieldDef proto;
        if (i >= t.size() || !applyType(proto, t[i]))
            fail(entry, QStringLiteral("tipo desconhecido"));
        ++i;
        std::optional<LookupDecl> lookup;
        for (; i < t.size(); ++i) {
            const QString &tok = t[i];
            if (tok.startsWith(u'\'') && tok.endsWith(u'\'') && tok.size() >= 2)
                proto.displayFormat = tok.mid(1, tok.size() - 2);
            else if (tok == u"calc")
                proto.kind = db::FieldKind::Calculated;
            else if (tok == u"req")
                proto.required = true;
            else if (tok.startsWith(QLatin1String("lookup(")))
                lookup = parseLookup(entry, tok);
            else
                fail(entry, QStringLiteral("marca desconhecida \"%1\"").arg(tok));
        }
        // This is set after the marks loop, so a lookup overrides "calc" whatever order the two
        // marks appear in.
        if (lookup)
            proto.kind = db::FieldKind::Lookup;
        for (const QString &name : names) {
            // An empty name comes from a lone comma token: "A, , B t1" yields the names A, empty
            // and B.
            if (name.isEmpty())
                fail(entry, QStringLiteral("nome vazio"));
            db::FieldDef f = proto;
            f.name = name;
            list.fields.push_back(f);
            if (lookup) {
                LookupDecl l = *lookup;
                l.field = name;
                list.lookups.push_back(l);
            }
        }
    }
    return list;
}

} // namespace corvelle::reports
