#include "reports/PacoteXml.h"

#include "platform/core/Texts.h"

namespace pm {
namespace {

std::string EscapaXml(std::string_view texto) {
    std::string s;
    for (char c : texto) {
        switch (c) {
            case '&': s += "&amp;"; break;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            case '"': s += "&quot;"; break;
            default: s += c;
        }
    }
    return s;
}

}  // namespace

std::string PacoteXml(const DbRows& linhas, std::string_view semColuna) {
    const std::string fora = ToUpper(semColuna);
    const auto dump = [&](const DbColumn& c) { return ToUpper(c.name) != fora; };
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATAPACKET>\n<FIELDS>\n";
    for (const DbColumn& c : linhas.columns)
        if (dump(c)) xml += "<FIELD attrname=\"" + EscapaXml(c.name) + "\"/>\n";
    xml += "</FIELDS>\n<ROWDATA>\n";
    for (const DbRow& row : linhas.rows) {
        xml += "<ROW";
        for (size_t i = 0; i < row.size() && i < linhas.columns.size(); ++i)
            if (!row[i].IsNull() && dump(linhas.columns[i]))
                xml += " " + EscapaXml(linhas.columns[i].name) + "=\"" + EscapaXml(row[i].AsString()) + "\"";
        xml += "/>\n";
    }
    return xml + "</ROWDATA>\n</DATAPACKET>\n";
}

}  // namespace pm
