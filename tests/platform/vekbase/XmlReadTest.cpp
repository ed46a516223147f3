/*
 * Feeds small XML documents to the parser and checks what is read and what is refused. The
 * accepted ones are queried by paths of local names or through pugixml's own nodes. The refused
 * ones are judged by the text of the exception, which carries the name given to the parse or the
 * path of the file. Texts and files have separate entry points that share the idea of a byte limit
 * but refuse with different exception types.
 */
#include "platform/vekbase/XmlRead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/vekbase/ETextFileLimit.h"
#include "platform/vekbase/EXmlError.h"

namespace pm {
namespace {

// Gives the refusal's message, or an empty string when the text parses, so a case accepted by
// mistake fails the comparison in its caller. An exception of another type passes through and
// fails the test.
std::string MessageOf(std::string_view text) {
    try {
        ParseXml(text, "retorno.xml");
    } catch (const EXmlError& e) {
        return e.what();
    }
    return "";
}

TEST(XmlReadTest, ReadsByLocalNamesWhateverThePrefix) {
    const auto doc = ParseXml(
        "<?xml version=\"1.0\"?><ns:eSocial xmlns:ns=\"x\"><ns:evt><ideEmpregador><nrInsc> 12345678 </nrInsc>"
        "</ideEmpregador><nome>A &amp; B &#233;</nome></ns:evt></ns:eSocial>",
        "evento");
    // The path starts at the document, so its first step is the root element itself, written
    // without its prefix.
    const pugi::xml_node evt = NodeByLocalPath(doc, "eSocial/evt");
    ASSERT_TRUE(evt);
    EXPECT_EQ(LocalName(evt), "evt");
    // The blanks around the number in the document are gone from the text returned.
    EXPECT_EQ(TextByLocalPath(evt, "ideEmpregador/nrInsc"), "12345678");
    EXPECT_EQ(TextByLocalPath(evt, "nome"), "A & B \xC3\xA9");
    // A missing element reads as an empty text and, below, as an empty node; neither throws.
    EXPECT_EQ(TextByLocalPath(evt, "ideEmpregador/falta"), "");
    EXPECT_FALSE(ChildByLocalName(evt, "falta"));
}

TEST(XmlReadTest, ABlankThatIsAnElementsWholeTextIsKept) {
    // Rich text of a spreadsheet cell: "Jo\xC3\xA3o", " ", "Silva" is one name with its blank.
    const auto doc = ParseXml("<si><r><t>Jo\xC3\xA3o</t></r><r><t xml:space=\"preserve\"> </t></r><r><t>Silva</t></r></si>",
                              "sharedStrings.xml");
    std::string nome;
    // By default pugixml drops a text made only of blanks, which would join the two names; the
    // second run must still give its " ".
    for (const pugi::xml_node r : doc.child("si").children("r")) nome += r.child("t").text().get();
    EXPECT_EQ(nome, "Jo\xC3\xA3o Silva");
}

TEST(XmlReadTest, DocumentTypesAndEntitiesAreRefusedNothingIsFetched) {
    const char* cases[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/dtd\"><r/>",
        "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>",
        // a billion laughs: ten levels of ten, a thousand million "lol" if expanded
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
        " <!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        " <!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">\n"
        " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n"
        " <!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">\n"
        " <!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">\n"
        " <!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">\n"
        " <!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">\n"
        " <!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">\n"
        " <!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">\n"
        "]>\n<lolz>&lol9;</lolz>",
    };
    for (const char* text : cases) {
        const std::string message = MessageOf(text);
        // The empty message of an accepted text holds no "DOCTYPE", so this also fails when
        // nothing was refused.
        EXPECT_NE(message.find("DOCTYPE"), std::string::npos) << text << " -> " << message;
        EXPECT_NE(message.find("retorno.xml"), std::string::npos) << message;
    }
}

TEST(XmlReadTest, MalformedTextNamesLineAndColumn) {
    // Lines and columns count from 1: in "<b></a>" the sixth character is the "a" of the closing
    // tag that does not match.
    EXPECT_EQ(MessageOf("<a>\n<b></a>"), "O XML retorno.xml não pôde ser lido: Start-end tags mismatch (linha 2, coluna 6).");
    // a download cut short in the fourth line: the fault is told at its last character, the "o" of
    // "    <nome>Jo", column 12
    EXPECT_EQ(MessageOf("<?xml version=\"1.0\"?>\n<eSocial>\n  <retorno>\n    <nome>Jo"),
              "O XML retorno.xml não pôde ser lido: Start-end tags mismatch (linha 4, coluna 12).");
}

TEST(XmlReadTest, TextsAndFilesOverTheirLimitAreRefusedBeforeTheyAreParsed) {
    const std::string texto = "<r><a>1</a></r>";  // 15 bytes
    // The limit is inclusive: 15 bytes pass at 15 and are refused at 14.
    EXPECT_EQ(TextByLocalPath(ParseXml(texto, "retorno.xml", 15), "r/a"), "1");
    try {
        ParseXml(texto, "retorno.xml", 14);
        ADD_FAILURE() << "a text over its limit was parsed";
    } catch (const EXmlError& e) {
        EXPECT_STREQ(e.what(), "O XML retorno.xml foi recusado: passa de 14 bytes.");
    }

    // mkdtemp overwrites the X's in place, so the path needs a buffer of its own that can be
    // written.
    std::string nome = (std::filesystem::temp_directory_path() / "pm-xml-XXXXXX").string();
    const std::filesystem::path pasta = mkdtemp(nome.data());
    const std::filesystem::path arquivo = pasta / "retorno.xml";
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // it is parsed.
    std::ofstream(arquivo, std::ios::binary) << texto;
    EXPECT_EQ(TextByLocalPath(ParseXmlFile(arquivo, 15), "r/a"), "1");
    try {
        ParseXmlFile(arquivo, 14);
        ADD_FAILURE() << "a file over its limit was parsed";
    } catch (const ETextFileLimit& e) {
        EXPECT_STREQ(e.what(), ("O arquivo " + arquivo.string() + " excede o limite de 14 bytes").c_str());
    }
    // a file of many megabytes is refused by its size, not read
    {
        // The inner block closes the stream, so the full size, 20 MB and 7 bytes of tags, is on
        // disk before the check against 16 MB.
        std::ofstream grande(pasta / "grande.xml", std::ios::binary);
        grande << "<r>";
        const std::string bloco(1u << 20, 'x');
        for (int i = 0; i < 20; ++i) grande << bloco;
        grande << "</r>";
    }
    EXPECT_THROW(ParseXmlFile(pasta / "grande.xml", 16u << 20), ETextFileLimit);
    std::filesystem::remove_all(pasta);
}

}  // namespace
}  // namespace pm
