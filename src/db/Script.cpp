/*
 * Splits a script into statements by scanning it character by character, honouring quoted text,
 * comments and SET TERM. Each statement then runs in its own transaction, converted to CP1252, and
 * is committed before the next one starts.
 */
#include "db/Script.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "db/Transaction.h"
#include "platform/Cp1252.h"

#include <QRegularExpression>

namespace corvelle::db {

QStringList splitScript(const QString &script)
{
    QStringList out;
    QString term = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    auto flush = [&] {
        const QString stmt = current.trimmed();
        current.clear();
        if (stmt.isEmpty())
            return;
        // A SET TERM line is used up here and not emitted; it only changes the terminator from the
        // next character on.
        const auto m = setTerm.match(stmt);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out << stmt;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            // Scans to the closing quote and treats a doubled quote as an escaped one, stepping
            // over both characters. In 'it''s', j passes the pair and stops at the final quote.
            while (j < n && !(script[j] == c && !(j + 1 < n && script[j + 1] == c)))
                j += (script[j] == c) ? 2 : 1;
            current += QStringView(script).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            i = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (QStringView(script).mid(i).startsWith(term)) {
            flush();
            i += term.size();
        } else {
            current += c;
            ++i;
        }
    }
    // Emits a last statement that has no terminator.
    flush();
    return out;
}

void runScript(Connection &connection, const QString &script)
{
    for (const QString &stmt : splitScript(script)) {
        Transaction tx(connection);
        const QByteArray text = platform::toCp1252(stmt);
        fb::Status status;
        try {
            connection.handle()->execute(&status, tx.handle(), 0, text.constData(), 3, nullptr, nullptr,
                                         nullptr, nullptr);
        } catch (const Firebird::FbException &e) {
            try {
                fb::raise(e);
            } catch (const Error &err) {
                throw Error(err.text() + QStringLiteral("\nStatement: ") + stmt, err.sqlCode(), err.gdsCode(),
                            err.sqlState());
            }
        }
        tx.commit();
    }
}

} // namespace corvelle::db
