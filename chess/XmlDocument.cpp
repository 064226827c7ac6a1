/*
 * Reads XML text into a tree of elements and escapes text for writing it out. The loader pulls
 * tokens from a QXmlStreamReader and keeps a stack of pointers to the elements still open, so a
 * token acts on the innermost one. The tree is built in place in root, so a load that throws can
 * leave it partly filled. Both public escape functions share one routine and differ in how it
 * treats quotes, line feeds and tabs.
 */
#include "chess/XmlDocument.h"

#include <QtCore/QXmlStreamReader>

namespace platform {

namespace {

bool is_XmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString escape(const QString& text, bool attribute) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A surrogate pair is copied whole and i moves past both halves; the test below would drop
        // each half on its own.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
            continue;
        }
        if (c.isSurrogate() || !is_XmlChar(c.unicode()))
            continue;
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'\r':
            out += QLatin1String("&#13;");
            break;
        case u'"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case u'\n':
            out += attribute ? QLatin1String("&#10;") : QLatin1String("\n");
            break;
        case u'\t':
            out += attribute ? QLatin1String("&#9;") : QLatin1String("\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString XmlDocument::escape_Text(const QString& text) {
    return escape(text, false);
}
QString XmlDocument::escape_Attribute(const QString& text) {
    return escape(text, true);
}

void XmlDocument::load(const QString& text) {
    root = Element{};
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    // The pointers stay valid because children are appended to the innermost open element alone.
    // If its list reallocates, the siblings that move are already closed and off the stack.
    QList<Element*> open;
    bool haveRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            throw XmlError("document type declarations are refused");
        case QXmlStreamReader::EntityReference:
            throw XmlError("entity references are refused");
        case QXmlStreamReader::StartElement: {
            // With 64 elements open, a 65th level throws. Closed siblings do not count.
            if (open.size() >= MaxDepth)
                throw XmlError("elements nest too deep");
            Element e;
            e.name = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                e.attributes.append({a.qualifiedName().toString(), a.value().toString()});
            if (open.isEmpty()) {
                if (haveRoot)
                    throw XmlError("more than one document element");
                root = std::move(e);
                haveRoot = true;
                open.append(&root);
            } else {
                open.last()->children.append(std::move(e));
                open.append(&open.last()->children.last());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!open.isEmpty())
                open.last()->text += reader.text();
            break;
        default:
            break;
        }
    }
    // atEnd is also true after a parse error, so the loop ends quietly and the error has to be
    // asked for here.
    if (reader.hasError())
        throw XmlError(reader.errorString().toStdString());
    if (!haveRoot)
        throw XmlError("no document element");
}

} // namespace platform
