/*
 * Reads a message with QXmlStreamReader into a flat list of (path, text) pairs, one per element in
 * the order the elements close, where the path joins qualified names with slashes. It also records
 * the namespace of reg:EventosSumarioClinico and of each element inside it, and whether the parse
 * ended without error. The paths and value lookups then match elements by a suffix made of whole
 * path segments.
 */
#include "MessageXml.h"

#include <QXmlStreamReader>

MessageXml MessageXml::read(const QString &message)
{
    MessageXml out;
    QXmlStreamReader xml(message);
    QStringList stack;
    QList<QString> texts;
    QList<bool> hasChildren;
    // The three lists are parallel stacks, one entry per open element; a start tag marks its
    // parent as having children, so an element with child elements reports a null text and any
    // text beside its children is dropped.
    int below = -1; // depth of reg:EventosSumarioClinico
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!hasChildren.isEmpty())
                hasChildren.last() = true;
            stack << xml.qualifiedName().toString();
            texts << QString();
            hasChildren << false;
            if (xml.qualifiedName() == u"reg:EventosSumarioClinico") {
                // The depth is kept so that only deeper elements add their namespaces; it is
                // cleared when the element at that same depth closes.
                below = int(stack.size());
                out.regNamespace = xml.namespaceUri().toString();
            } else if (below > 0) {
                out.innerNamespaces << xml.namespaceUri().toString();
            }
            break;
        case QXmlStreamReader::Characters:
            if (!texts.isEmpty())
                texts.last() += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            const QString path = stack.join(u'/');
            out.elements << qMakePair(path, hasChildren.last() ? QString() : texts.last());
            if (below == stack.size())
                below = -1;
            stack.removeLast();
            texts.removeLast();
            hasChildren.removeLast();
            break;
        }
        default:
            break;
        }
    }
    // Elements read before a parse error stay in elements, so a caller must check wellFormed
    // before trusting them.
    out.wellFormed = !xml.hasError();
    out.error = xml.errorString();
    return out;
}

QStringList MessageXml::paths(const QString &suffix) const
{
    QStringList found;
    for (const auto &[path, text] : elements)
        if (path == suffix || path.endsWith(u'/' + suffix))
            found << path;
    return found;
}

QString MessageXml::value(const QString &suffix) const
{
    QString found;
    int count = 0;
    for (const auto &[path, text] : elements) {
        // The match must cover whole segments: "b/c" matches "a/b/c" but not "a/xb/c".
        if (path == suffix || path.endsWith(u'/' + suffix)) {
            found = text.isNull() ? QStringLiteral("") : text;
            ++count;
        }
    }
    // An element with no text or with children gives an empty string, while no match or more than
    // one match gives a null string, so isNull tells a missing or ambiguous element from an empty
    // one.
    return count == 1 ? found : QString();
}
