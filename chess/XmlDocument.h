#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <stdexcept>

namespace platform {

// Raised for a text the reader refuses.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A small XML document: elements with their attributes in document order,
// their own character data and their child elements. DTDs and entities other
// than the predefined ones and character references are refused.
class XmlDocument {
public:
    static constexpr int MaxDepth = 64;

    struct Element {
        QString name;
        QList<QPair<QString, QString>> attributes;
        QString text; // the character data directly inside, joined
        QList<Element> children;
    };

    // Throws XmlError for a text that is not well-formed or that a reader of
    // outside records must refuse.
    void load(const QString& text);
    const Element& documentElement() const { return root; }

    // Text made safe for XML: characters XML 1.0 cannot hold are dropped and
    // the markup characters replaced; carriage returns (and, in attribute
    // values, line feeds and tabs) become character references so they read
    // back unchanged.
    static QString escape_Text(const QString& text);
    static QString escape_Attribute(const QString& text);

private:
    Element root;
};

} // namespace platform
