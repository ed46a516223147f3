#include "platform/vekbase/XmlRead.h"

#include <gtest/gtest.h>

#include "platform/vekbase/EXmlError.h"

namespace pm {
namespace {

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
    const pugi::xml_node evt = NodeByLocalPath(doc, "eSocial/evt");
    ASSERT_TRUE(evt);
    EXPECT_EQ(LocalName(evt), "evt");
    EXPECT_EQ(TextByLocalPath(evt, "ideEmpregador/nrInsc"), "12345678");
    EXPECT_EQ(TextByLocalPath(evt, "nome"), "A & B \xC3\xA9");
    EXPECT_EQ(TextByLocalPath(evt, "ideEmpregador/falta"), "");
    EXPECT_FALSE(ChildByLocalName(evt, "falta"));
}

TEST(XmlReadTest, DocumentTypesAndEntitiesAreRefusedNothingIsFetched) {
    const char* cases[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/dtd\"><r/>",
        "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r>&b;</r>",
    };
    for (const char* text : cases) {
        const std::string message = MessageOf(text);
        EXPECT_NE(message.find("DOCTYPE"), std::string::npos) << text << " -> " << message;
        EXPECT_NE(message.find("retorno.xml"), std::string::npos) << message;
    }
}

TEST(XmlReadTest, MalformedTextNamesLineAndColumn) {
    EXPECT_EQ(MessageOf("<a>\n<b></a>"), "O XML retorno.xml não pôde ser lido: Start-end tags mismatch (linha 2, coluna 6).");
}

}  // namespace
}  // namespace pm
