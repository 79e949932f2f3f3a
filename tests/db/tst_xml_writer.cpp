// The document writer against pugixml's own: byte for byte the same file for hand-made odd
// documents, the sample account, a generated database of 100k transactions and every input of
// the document fuzz corpus (those that do not parse as well: their partial trees).
#include "DbGenerator.h"
#include "db/Database.h"
#include "db/Document.h"
#include "db/SampleAccount.h"
#include "db/XmlWriter.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// parse_default leaves declarations, comments, instructions and doctypes out of the tree, so each
// is asked for here. Text made of whitespace alone is still dropped, which leaves the indentation
// to the writer.
constexpr unsigned documentOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments
                                   | pugi::parse_pi | pugi::parse_doctype;

class Collect : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), qsizetype(size)); }
    QByteArray bytes;
};

// The expected bytes: tab indentation, UTF-8 and pugixml's default format, which puts an XML
// declaration in front of a document that has none.
QByteArray pugixmlBytes(const pugi::xml_document& doc)
{
    Collect out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.bytes;
}

QByteArray ourBytes(const pugi::xml_document& doc)
{
    Collect out;
    tarvo::writeXml(doc, out);
    return out.bytes;
}

// The first place the two outputs differ, for a readable failure.
QString firstDifference(const QByteArray& expected, const QByteArray& actual)
{
    // Stops at the first unequal byte or at the end of the shorter output. When one output is the
    // start of the other, the shorter one shows an empty excerpt.
    qsizetype i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    // Up to 40 bytes of each side are shown percent-encoded, so that a tab reads %09 and a newline
    // %0A instead of vanishing in the message.
    return QStringLiteral("at byte %1 of %2/%3: expected \"%4\", written \"%5\"")
        .arg(i)
        .arg(expected.size())
        .arg(actual.size())
        .arg(QString::fromUtf8(expected.mid(i, 40).toPercentEncoding(" <>=\"/")),
             QString::fromUtf8(actual.mid(i, 40).toPercentEncoding(" <>=\"/")));
}

// Both writers get the same tree, so a parsing quirk cannot cause a difference. QFAIL returns from
// this function only; a caller with more to do after it would carry on.
void compareWriters(const pugi::xml_document& doc)
{
    const QByteArray expected = pugixmlBytes(doc);
    const QByteArray actual = ourBytes(doc);
    if (actual != expected)
        QFAIL(qPrintable(firstDifference(expected, actual)));
}

} // namespace

class TestXmlWriter : public QObject {
    Q_OBJECT
private slots:
    void writesAsPugixml_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<unsigned>("options");
        const unsigned d = documentOptions;
        QTest::newRow("no declaration") << QByteArray("<Database><User_Table/></Database>") << d;
        QTest::newRow("declaration with more") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" standalone='yes'?><a/>") << d;
        // The parser turns the references into plain characters, so the writer has to decide anew
        // which of them to escape inside an attribute.
        QTest::newRow("references in attributes")
            << QByteArray("<a v=\"&amp;&lt;&gt;&quot;&apos;&#9;&#10;&#13;&#1;&#31;x\" w='\"' e=\"\"/>") << d;
        QTest::newRow("references in text") << QByteArray("<a>&amp;&lt;&gt;&quot;&apos;&#9;&#10;&#13;&#1;&#27;&#127;</a>") << d;
        QTest::newRow("non-ASCII text") << QByteArray("<a n=\"Zoë – 東京 \xF0\x9F\x92\xB3\">café ☕</a>") << d;
        QTest::newRow("mixed content") << QByteArray("<a>one<b>two</b>three<c/><d>x<e/></d>  </a>") << d;
        QTest::newRow("text then element") << QByteArray("<a><b/>tail<!--c--><?p v?></a>") << d;
        // The second comment's text is a--b-, with a double dash inside and a dash at its end. XML
        // allows neither in a comment, so pugixml breaks them up with spaces and the writer must
        // do so alike.
        QTest::newRow("comments") << QByteArray("<!--first--><a><!--a--b---><!-- end- --><!----></a><!--last-->") << d;
        QTest::newRow("instructions") << QByteArray("<?p?><?q  spaced  value ?><a><?r a?>b?></a><?s ?>") << d;
        QTest::newRow("cdata") << QByteArray("<a><![CDATA[x]]]]><![CDATA[>y<&]]><![CDATA[]]></a>") << d;
        QTest::newRow("doctype") << QByteArray("<!DOCTYPE Database SYSTEM \"db.dtd\"><Database/>") << d;
        // pugixml does not expand entities declared in a doctype, so &e; stays in the text and its
        // ampersand is escaped on writing.
        QTest::newRow("doctype with subset") << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>") << d;
        QTest::newRow("empty doctype") << QByteArray("<!DOCTYPE><a/>") << d;
        QByteArray deep;
        for (int i = 0; i < 40; ++i)
            deep += "<e" + QByteArray::number(i) + " i=\"" + QByteArray::number(i) + "\">";
        deep += "text";
        for (int i = 39; i >= 0; --i)
            deep += "</e" + QByteArray::number(i) + ">";
        QTest::newRow("forty levels") << deep << d;
        // parse_embed_pcdata stores an element's leading text as the value of the element itself
        // instead of in a child node, so the writer has to look there too.
        QTest::newRow("text kept as element value")
            << QByteArray("<a>value<b>inner</b></a>") << (d | pugi::parse_embed_pcdata);
        QTest::newRow("lone element value") << QByteArray("<r><a>value</a><b/></r>") << (d | pugi::parse_embed_pcdata);
        QTest::newRow("whitespace text kept") << QByteArray("<a>\n\t<b/>\n</a>") << (d | pugi::parse_ws_pcdata);
        // Statements (four levels down) are written apart, in runs of neighbours: runs broken by
        // comments, text, instructions and other cards, enough of them for several threads.
        QByteArray statements = "<D><T><U><C>";
        // The breaks come at periods of 5, 7, 11, 13 and 17, which share no factor, so they fall
        // together in changing ways: after statement 54 come both a comment and loose text.
        for (int i = 0; i < 100; ++i) {
            statements += "<S n=\"" + QByteArray::number(i) + "\"><X a=\"&amp;\"/>" + (i % 7 ? "" : "mixed<Y/>") + "</S>";
            if (i % 5 == 4)
                statements += "<!--after " + QByteArray::number(i) + "-->";
            if (i % 11 == 10)
                statements += "loose text";
            if (i % 13 == 12)
                statements += "</C><?pi between cards?><C>";
            if (i % 17 == 16)
                statements += "<S/><E></E>";
        }
        statements += "</C></U><U><C><S/></C></U></T></D>";
        QTest::newRow("statements among other nodes") << statements << d;
        QTest::newRow("text only") << QByteArray("just text") << d;
        QTest::newRow("empty") << QByteArray() << d;
        // Parsing stops at the unclosed comment, but a with its attribute and c remain in the
        // tree.
        QTest::newRow("cut off") << QByteArray("<a b=\"1\"><c>text<!-- open") << d;
        QByteArray large = "<a v=\"";
        // Once parsed, each round is 11 characters, four of which need escaping, which makes a
        // value of 3.3 million characters. Escapes thus fall at many offsets, wherever the output
        // is split.
        for (int i = 0; i < 300000; ++i)
            large += "0123456&amp;&quot;&lt;&#9;";
        large += "\">" + QByteArray(3 << 20, 'x') + "</a>";
        QTest::newRow("values larger than a chunk") << large << d;
    }

    void writesAsPugixml()
    {
        QFETCH(QByteArray, xml);
        QFETCH(unsigned, options);
        // A text that does not parse leaves a partial tree, written all the same.
        pugi::xml_document doc;
        doc.load_buffer(xml.constData(), size_t(xml.size()), options, pugi::encoding_utf8);
        compareWriters(doc);
    }

    // Nodes made through the tree, as no parse makes them: without names, with values set and
    // cleared again.
    void writesBuiltTreesAsPugixml()
    {
        pugi::xml_document doc;
        doc.append_child(pugi::node_pi);
        doc.append_child(pugi::node_pi).set_name("p");
        pugi::xml_node cleared = doc.append_child(pugi::node_pi);
        cleared.set_name("q");
        cleared.set_value("x");
        // An empty value set over x has to come out as pugixml writes it, including whether a
        // space follows the name.
        cleared.set_value("");
        doc.append_child(pugi::node_doctype);
        pugi::xml_node root = doc.append_child(pugi::node_element);
        root.append_attribute("");
        root.append_child(pugi::node_element).append_child(pugi::node_element);
        root.append_child(pugi::node_element).append_attribute("a").set_value("1");
        root.append_child(pugi::node_pcdata);
        root.append_child(pugi::node_cdata);
        root.append_child(pugi::node_comment);
        root.append_child(pugi::node_declaration);
        compareWriters(doc);
    }

    void writesTheSampleAccountAsPugixml()
    {
        tarvo::Document doc;
        doc.openBytes(tarvo::skeleton, QStringLiteral("skeleton"));
        tarvo::rebuildSampleAccount(doc.root().child(0));
        pugi::xml_document parsed;
        // The document's own output is parsed and saved again by pugixml. Equal bytes mean that
        // pugixml would have written the same file for that tree.
        const QByteArray saved = doc.serialize();
        QVERIFY(parsed.load_buffer(saved.constData(), size_t(saved.size()), documentOptions, pugi::encoding_utf8));
        QCOMPARE(pugixmlBytes(parsed), saved);
    }

    void writesAGeneratedDatabaseAsPugixml()
    {
        const QByteArray bytes = tarvo::bench::generateDatabase(tarvo::bench::standardShape(100000));
        pugi::xml_document doc;
        QVERIFY(doc.load_buffer(bytes.constData(), size_t(bytes.size()), documentOptions, pugi::encoding_utf8));
        compareWriters(doc);
    }

    void writesTheFuzzCorpusAsPugixml()
    {
        const QDir corpus(QStringLiteral(TARVO_DOCUMENT_CORPUS));
        const QStringList inputs = corpus.entryList(QDir::Files);
        // An empty or missing folder would otherwise pass with nothing compared.
        QVERIFY(!inputs.isEmpty());
        for (const QString& input : inputs) {
            QFile file(corpus.filePath(input));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            pugi::xml_document doc;
            // The encoding is guessed from the bytes here, and the result is ignored, since the
            // partial tree of a broken input is compared too.
            doc.load_buffer(bytes.constData(), size_t(bytes.size()), documentOptions, pugi::encoding_auto);
            const QByteArray expected = pugixmlBytes(doc);
            const QByteArray actual = ourBytes(doc);
            // Compared here and not through compareWriters, so that the failure names the input.
            if (actual != expected)
                QFAIL(qPrintable(input + QStringLiteral(": ") + firstDifference(expected, actual)));
        }
    }
};

QTEST_MAIN(TestXmlWriter)
#include "tst_xml_writer.moc"
