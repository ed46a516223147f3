/*
 * Reads the sheets of an XLSX workbook as rows of text. The constructor opens the ZIP package,
 * follows the workbook's relationships to its parts, and loads the styles that show dates and the
 * shared strings, which the cells refer to by index. AbrePlanilha walks one whole sheet to check
 * it and reopens it; Proximo then gives its rows one by one, and both passes use LeLinha and
 * TextoDaCelula. The bytes inflated by the constructor and by each checking walk add up in
 * bytesLidos_ against the package limit. A sheet has to be opened before Proximo is called.
 */
#include "platform/vekbase/TLeitorXlsx.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>

#include "platform/core/Texts.h"
#include "platform/vekbase/ByteSizeText.h"
#include "platform/vekbase/EXlsxError.h"
#include "platform/vekbase/EXmlError.h"
#include "platform/vekbase/EZipError.h"
#include "platform/vekbase/TFragmentosXml.h"
#include "platform/vekbase/XmlRead.h"
#include "platform/vekbase/ZipArchive.h"
#include "platform/vekbase/ZipMemberStream.h"

namespace pm {

namespace {

constexpr const char* kXlsxPastaDeTrabalho = "xl/workbook.xml";
constexpr const char* kXlsxRelacoes = "xl/_rels/workbook.xml.rels";

// Compares without the namespace prefix, so "x:row" matches "row"; the type test leaves out text
// and comment nodes.
bool XlsxNomeLocal(const pugi::xml_node& node, std::string_view nome) {
    return node.type() == pugi::node_element && LocalName(node) == nome;
}

// An attribute by its local name, whatever its prefix ("r:id" for "id").
pugi::xml_attribute XlsxAtributo(const pugi::xml_node& node, std::string_view nome) {
    for (const pugi::xml_attribute a : node.attributes()) {
        const std::string_view cheio = a.name();
        const size_t doisPontos = cheio.find(':');
        if ((doisPontos == std::string_view::npos ? cheio : cheio.substr(doisPontos + 1)) == nome) return a;
    }
    // A null pugixml attribute, whose value() is an empty string; callers use it without a test.
    return {};
}

// A whole number of at most 18 digits, nothing else around it.
std::optional<uint64_t> XlsxNumeroInteiro(std::string_view texto) {
    // Eighteen digits stay below 10^18, so the sum cannot overflow. Leading zeros count toward the
    // length.
    if (texto.empty() || texto.size() > 18) return std::nullopt;
    uint64_t n = 0;
    for (const char c : texto) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    return n;
}

// The part a relationship of the workbook points at (targets are relative to xl/, "/..." to the
// package root), or nothing with the reason in `motivo` when it points outside the package.
std::optional<std::string> XlsxResolveDestino(std::string_view destino, std::string& motivo) {
    if (destino.empty()) {
        motivo = "o destino está vazio";
        return std::nullopt;
    }
    if (destino.find('\\') != std::string_view::npos || HasControlCharacters(destino)) {
        motivo = "o destino traz uma barra invertida ou caracteres de controle";
        return std::nullopt;
    }
    // A colon covers both a drive ("C:") and a scheme ("http:").
    if (destino.find(':') != std::string_view::npos) {
        motivo = "o destino é uma unidade de disco ou um endereço fora do pacote";
        return std::nullopt;
    }
    // The path is resolved as a stack of segments. "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml", "../a.xml" becomes "a.xml", and "/xl/styles.xml" starts from the
    // root and stays "xl/styles.xml".
    std::vector<std::string_view> trechos;
    if (destino.front() == '/')
        destino.remove_prefix(1);
    else
        trechos.push_back("xl");
    while (!destino.empty()) {
        const size_t barra = destino.find('/');
        const std::string_view trecho = destino.substr(0, barra);
        destino = barra == std::string_view::npos ? std::string_view() : destino.substr(barra + 1);
        if (trecho.empty() || trecho == ".") continue;
        if (trecho == "..") {
            // Nothing is left to go up from: "../../a.xml" removes "xl" with the first step and is
            // refused at the second.
            if (trechos.empty()) {
                motivo = "o destino sai do pacote";
                return std::nullopt;
            }
            trechos.pop_back();
            continue;
        }
        trechos.push_back(trecho);
    }
    // A target such as ".." resolves without error but leaves no segment.
    if (trechos.empty()) {
        motivo = "o destino não nomeia uma parte do pacote";
        return std::nullopt;
    }
    std::string parte;
    for (const std::string_view t : trechos) {
        if (!parte.empty()) parte += '/';
        parte += t;
    }
    return parte;
}

// The built-in number formats that show a date or a time (ECMA-376, 18.8.30, with the East Asian
// date formats).
bool XlsxFormatoEmbutidoDeData(long id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// A format code shows a date or a time when a d, m, y, h or s token stands outside quoted text,
// brackets ("[Red]", "[$R$-416]") and escaped characters ("\d", "_)" and "*-" take the next one).
bool XlsxCodigoDeData(std::string_view codigo) {
    // "dd/mm/yyyy" is a date at its first letter. In "[Red]0.00" the bracket is jumped over and
    // nothing else matches, so it is a plain number.
    for (size_t i = 0; i < codigo.size(); ++i) {
        const char c = codigo[i];
        if (c == '"') {
            const size_t fim = codigo.find('"', i + 1);
            // An unclosed quote makes the rest of the code literal text, where no token can stand.
            if (fim == std::string_view::npos) return false;
            i = fim;
        } else if (c == '[') {
            const size_t fim = codigo.find(']', i + 1);
            if (fim == std::string_view::npos) return false;
            i = fim;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else {
            switch (c) {
                case 'd': case 'D': case 'm': case 'M': case 'y': case 'Y':
                case 'h': case 'H': case 's': case 'S':
                    return true;
                default:
                    break;
            }
        }
    }
    return false;
}

// "A" is 0, "Z" 25, "AA" 26 (saturated far past any sheet's last column); nothing when the text
// is not capital letters.
std::optional<size_t> XlsxIndiceDaColuna(std::string_view letras) {
    if (letras.empty()) return std::nullopt;
    // Letters are digits from 1 to 26, with no zero, hence the final minus one: "AB" is 1 * 26 + 2
    // = 28, index 27.
    size_t n = 0;
    for (const char c : letras) {
        if (c < 'A' || c > 'Z') return std::nullopt;
        // The cap is applied at each letter, so a long run of letters cannot overflow the product.
        n = std::min<size_t>(n * 26 + static_cast<size_t>(c - 'A' + 1), size_t(1) << 40);
    }
    return n - 1;
}

std::string XlsxNomeDaColuna(size_t indice) {
    std::string nome;
    // The inverse of XlsxIndiceDaColuna, last letter first: index 27 starts at n = 28, gives 'B'
    // from 27 % 26 = 1, then n = 1 gives 'A', so "AB".
    for (size_t n = indice + 1; n > 0; n = (n - 1) / 26) nome.insert(nome.begin(), static_cast<char>('A' + (n - 1) % 26));
    return nome;
}

// The days and seconds of a date serial as the cell stores it ("45306", "45306.75", "4.5306E4"),
// read from its decimal text. Nothing when the text is not a number of the days a date can be.
struct XlsxSerial {
    // A magnitude: the sign is kept apart in negativo.
    int64_t dias = 0;
    int64_t segundos = 0;  // of the day, rounded to the nearest second
    bool fracao = false;   // the text has a fraction of a day
    bool negativo = false; // below zero
};

// Works on the decimal digits and not on a double, so the seconds carry no binary rounding. The
// digits are gathered without the point, whose place is kept in inteiros and moved by the
// exponent: "4.5306E4" gives the digits 45306 with the point after 1, then after 5, so 45306 days.
std::optional<XlsxSerial> XlsxLeSerial(std::string_view texto) {
    bool negativo = false;
    if (!texto.empty() && (texto.front() == '-' || texto.front() == '+')) {
        negativo = texto.front() == '-';
        texto.remove_prefix(1);
    }
    std::string digitos;
    long inteiros = -1;  // digits before the point
    size_t i = 0;
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c >= '0' && c <= '9') {
            digitos += c;
        } else if (c == '.' && inteiros < 0) {
            inteiros = static_cast<long>(digitos.size());
        } else {
            break;
        }
    }
    // Refuses an empty text, a lone sign and a lone point.
    if (digitos.empty()) return std::nullopt;
    if (inteiros < 0) inteiros = static_cast<long>(digitos.size());
    if (i < texto.size()) {
        // The scan stopped at something that is neither a digit nor the first point; only an
        // exponent may follow.
        if (texto[i] != 'e' && texto[i] != 'E') return std::nullopt;
        std::string_view expoente = texto.substr(i + 1);
        bool menos = false;
        if (!expoente.empty() && (expoente.front() == '-' || expoente.front() == '+')) {
            menos = expoente.front() == '-';
            expoente.remove_prefix(1);
        }
        // Four digits at most keep the exponent within 9999, which bounds the zeros added below.
        const auto e = expoente.size() <= 4 ? XlsxNumeroInteiro(expoente) : std::nullopt;
        if (!e) return std::nullopt;
        inteiros += menos ? -static_cast<long>(*e) : static_cast<long>(*e);
    }
    // Leading zeros of the whole part say nothing; a whole part of more digits than any date is refused.
    std::string parteInteira, parteFracao;
    if (inteiros <= 0) {
        // The point falls before the digits: "5E-3" has inteiros = -2, so the fraction becomes
        // "005".
        parteFracao = std::string(static_cast<size_t>(-inteiros), '0') + digitos;
    } else if (static_cast<size_t>(inteiros) >= digitos.size()) {
        // The point falls past the digits: "45E2" has inteiros = 4 and becomes "4500".
        parteInteira = digitos + std::string(static_cast<size_t>(inteiros) - digitos.size(), '0');
    } else {
        parteInteira = digitos.substr(0, static_cast<size_t>(inteiros));
        parteFracao = digitos.substr(static_cast<size_t>(inteiros));
    }
    // Zeros are dropped before the digits are counted, so a padded "000000045306" is still 45306.
    const size_t zeros = parteInteira.find_first_not_of('0');
    parteInteira = zeros == std::string::npos ? std::string() : parteInteira.substr(zeros);
    XlsxSerial serial;
    // More days than any date has: past the last one, whatever the number.
    if (parteInteira.size() > 9)
        serial.dias = 1'000'000'000;
    else
        for (const char c : parteInteira) serial.dias = serial.dias * 10 + (c - '0');
    // Taken from the text before rounding: "45306.0" has no time of day, while "45306.0000000001"
    // has one that rounds to 00:00:00.
    serial.fracao = parteFracao.find_first_not_of('0') != std::string::npos;
    // "-0" and "-0.0" are plain zero.
    serial.negativo = negativo && (serial.dias > 0 || serial.fracao);
    // Twelve digits of the fraction place the second well within a thousandth of it.
    std::string doze = parteFracao.substr(0, std::min<size_t>(parteFracao.size(), 12));
    // Padded to the fixed scale: ".75" becomes 750000000000.
    doze.resize(12, '0');
    int64_t fracao = 0;
    for (const char c : doze) fracao = fracao * 10 + (c - '0');
    constexpr int64_t kEscala = 1'000'000'000'000;
    // Adding half the scale rounds to the nearest second: 0.75 of a day gives 64800, which is
    // 18:00:00. The product stays under 8.64e16, well inside int64_t.
    serial.segundos = (fracao * 86400 + kEscala / 2) / kEscala;
    // 0.999999 of a day is 86399.9 seconds and rounds to a full day, which moves on to midnight of
    // the next one.
    if (serial.segundos == 86400) {
        ++serial.dias;
        serial.segundos = 0;
    }
    return serial;
}

}  // namespace

// Everything a cell may refer to is loaded here, so the sheets can be read later in any order. The
// sheets' own parts are only named at this point; AbrePlanilha is what reads them.
TLeitorXlsx::TLeitorXlsx(const std::filesystem::path& arquivo, TLimitesXlsx limites)
    : arquivo_(arquivo), limites_(limites) {
    try {
        pacote_ = std::make_unique<ZipArchive>(arquivo_);
        // The declared sizes are kept by part name; LimiteDaParte checks them before anything is
        // inflated.
        for (ZipMember& m : pacote_->Members()) partes_.emplace(std::move(m.name), m.size);
    } catch (const EZipError& e) {
        throw EXlsxError(fmt::format("O arquivo XLSX {} foi recusado: não é um pacote ZIP legível ({}).", arquivo_.string(),
                                     e.what()));
    }

    const pugi::xml_document pasta = LeXml(kXlsxPastaDeTrabalho);
    const pugi::xml_node raiz = pasta.document_element();
    if (!XlsxNomeLocal(raiz, "workbook"))
        Recusa(fmt::format("a parte \"{}\" não é a pasta de trabalho de uma planilha", kXlsxPastaDeTrabalho));
    const std::string_view data1904 = XlsxAtributo(ChildByLocalName(raiz, "workbookPr"), "date1904").value();
    // An absent attribute reads as empty and leaves the 1900 date system.
    data1904_ = data1904 == "1" || data1904 == "true";

    struct Relacao {
        std::string tipo, destino, modo;
    };
    // The transparent comparison lets parteDe search with a string_view without building a string.
    std::map<std::string, Relacao, std::less<>> relacoes;
    {
        const pugi::xml_document rels = LeXml(kXlsxRelacoes);
        for (const pugi::xml_node r : rels.document_element().children()) {
            if (!XlsxNomeLocal(r, "Relationship")) continue;
            relacoes[r.attribute("Id").value()] = {r.attribute("Type").value(), r.attribute("Target").value(),
                                                   r.attribute("TargetMode").value()};
        }
    }
    // The part a relationship names, refused when it leaves the package.
    auto parteDe = [&](std::string_view id, std::string_view deQuem) {
        const auto r = relacoes.find(id);
        if (r == relacoes.end())
            Recusa(fmt::format("a relação \"{}\" {} não existe em {}", id, deQuem, kXlsxRelacoes));
        // This reason stands for the external case; for any other target XlsxResolveDestino
        // replaces it when it refuses.
        std::string motivo = "o destino é externo ao pacote (TargetMode=\"External\")";
        std::optional<std::string> parte;
        if (r->second.modo != "External") parte = XlsxResolveDestino(r->second.destino, motivo);
        if (!parte)
            Recusa(fmt::format("a relação \"{}\" {} aponta para \"{}\": {}", id, deQuem, r->second.destino, motivo));
        return *parte;
    };

    // Sheets keep the workbook's order, and each relationship is resolved now: one bad target
    // refuses the workbook even if that sheet would not be opened.
    for (const pugi::xml_node s : ChildByLocalName(raiz, "sheets").children()) {
        if (!XlsxNomeLocal(s, "sheet")) continue;
        std::string nome = s.attribute("name").value();
        // Found by local name because the attribute carries a namespace prefix; "sheetId" is a
        // different name and does not match.
        const std::string_view id = XlsxAtributo(s, "id").value();
        std::string parte = parteDe(id, fmt::format("da planilha \"{}\"", nome));
        planilhas_.push_back({std::move(nome), std::move(parte)});
    }

    // The shared strings and the styles, when the workbook has them.
    std::string textos, estilos;
    for (const auto& [id, r] : relacoes) {
        // Only the end of the type is compared, so the namespace address before it does not
        // matter.
        const std::string_view tipo = r.tipo;
        if (tipo.ends_with("/sharedStrings"))
            textos = parteDe(id, "da pasta de trabalho");
        else if (tipo.ends_with("/styles"))
            estilos = parteDe(id, "da pasta de trabalho");
    }
    // Without a styles part estiloData_ stays empty and unstyled numbers are given as stored;
    // without shared strings, a cell that refers to one is refused.
    if (!estilos.empty()) LeEstilos(estilos);
    if (!textos.empty()) LeTextosCompartilhados(textos);
}

TLeitorXlsx::~TLeitorXlsx() = default;

const std::filesystem::path& TLeitorXlsx::Arquivo() const { return arquivo_; }

std::vector<std::string> TLeitorXlsx::Planilhas() const {
    std::vector<std::string> nomes;
    for (const Planilha& p : planilhas_) nomes.push_back(p.nome);
    return nomes;
}

// Throws on every path, and callers count on that: several dereference an optional right after the
// check that leads here.
void TLeitorXlsx::Recusa(std::string_view motivo) const {
    throw EXlsxError(fmt::format("O arquivo XLSX {} foi recusado: {}.", arquivo_.string(), motivo));
}

// Names the sheet from aberta_, which is why AbrePlanilha sets it before walking the rows.
void TLeitorXlsx::RecusaNaPlanilha(std::string_view lugar, std::string_view motivo) const {
    throw EXlsxError(fmt::format("O arquivo XLSX {} foi recusado: planilha \"{}\", {}: {}.", arquivo_.string(),
                                 aberta_ != nullptr ? aberta_->nome : std::string(), lugar, motivo));
}

std::string TLeitorXlsx::OrigemDaParte(const std::string& parte, std::string_view deQuem) const {
    return fmt::format("\"{}\"{} do arquivo XLSX {}", parte, deQuem, arquivo_.string());
}

// Gives the bytes the next read of this part may inflate, or refuses the part. It does not add to
// bytesLidos_; whoever reads does that afterwards.
uint64_t TLeitorXlsx::LimiteDaParte(const std::string& parte, std::string_view deQuem) const {
    const auto p = partes_.find(parte);
    if (p == partes_.end()) Recusa(fmt::format("a parte \"{}\"{} não existe no pacote", parte, deQuem));
    // Checked on the size the part declares before a byte of it is inflated, and on the bytes
    // really inflated while they are (the read stops at the limit).
    if (p->second > limites_.bytesPorParte)
        Recusa(fmt::format("a parte \"{}\"{} tem {}, acima do limite de {} por parte", parte, deQuem, ByteSizeText(p->second),
                           ByteSizeText(limites_.bytesPorParte)));
    // What was read before stayed within the limit given here, so the subtraction does not wrap
    // below zero.
    const uint64_t resta = limites_.bytesTotal - bytesLidos_;
    if (p->second > resta)
        Recusa(fmt::format("a parte \"{}\"{} ({}) passaria do limite de {} lidos do pacote", parte, deQuem, ByteSizeText(p->second),
                           ByteSizeText(limites_.bytesTotal)));
    // The tighter of the two limits applies: with 100 MB per part and 30 MB left of the total, the
    // read stops at 30 MB.
    return std::min(limites_.bytesPorParte, resta);
}

void TLeitorXlsx::RecusaLeitura(const std::string& parte, std::string_view deQuem, uint64_t limite, const EZipError& e) const {
    std::string_view porque = e.what();
    // The cause goes inside parentheses in a sentence that gets its own full stop.
    if (porque.ends_with('.')) porque.remove_suffix(1);
    Recusa(fmt::format("a parte \"{}\"{} não pôde ser lida dentro do limite de {} ({})", parte, deQuem, ByteSizeText(limite),
                       porque));
}

std::string TLeitorXlsx::LeParte(const std::string& parte, std::string_view deQuem) {
    const uint64_t limite = LimiteDaParte(parte, deQuem);
    std::string texto;
    try {
        texto = pacote_->ReadMember(parte, limite);
    } catch (const EZipError& e) {
        RecusaLeitura(parte, deQuem, limite, e);
    }
    // Counts the bytes really inflated, not the size the part declared.
    bytesLidos_ += texto.size();
    return texto;
}

// Streams a part so that a large one is not held whole: each `item` inside `recipiente` is parsed
// as a small document of its own and given to cadaItem. aoFim runs after the last item, when the
// root's name and the presence of the container can be checked. The method is const, so it returns
// the bytes read and the caller adds them to bytesLidos_.
uint64_t TLeitorXlsx::PercorreParte(const std::string& parte, std::string_view deQuem, std::string_view recipiente,
                                    std::string_view item, uint64_t limite,
                                    const std::function<void(const pugi::xml_node&)>& cadaItem,
                                    const std::function<void(const TFragmentosXml&)>& aoFim) const {
    const std::string origem = OrigemDaParte(parte, deQuem);
    const std::unique_ptr<ZipMemberStream> fluxo = pacote_->OpenMember(parte, limite);
    try {
        // The callback uses fluxo by reference; fluxo is declared outside the try and so outlives
        // fragmentos.
        TFragmentosXml fragmentos([&] { return fluxo->NextBlock(); }, std::string(recipiente), std::string(item), origem);
        while (const auto texto = fragmentos.Proximo()) {
            const pugi::xml_document documento = ParseXml(*texto, origem);
            cadaItem(documento.document_element());
        }
        aoFim(fragmentos);
    } catch (const EZipError& e) {
        RecusaLeitura(parte, deQuem, limite, e);
    } catch (const EXmlError& e) {
        throw EXlsxError(e.what());
    }
    return fluxo->Read();
}

// For the parts read whole: the workbook, its relationships and the styles. Parse errors leave as
// EXlsxError, like the other refusals.
pugi::xml_document TLeitorXlsx::LeXml(const std::string& parte, std::string_view deQuem) {
    const std::string texto = LeParte(parte, deQuem);
    try {
        return ParseXml(texto, OrigemDaParte(parte, deQuem));
    } catch (const EXmlError& e) {
        throw EXlsxError(e.what());
    }
}

// Fills estiloData_ with one flag for each `xf` of cellXfs, in order, because a cell's `s`
// attribute is a position in that list. Skipping or adding an entry would shift the styles of the
// cells after it.
void TLeitorXlsx::LeEstilos(const std::string& parte) {
    const pugi::xml_document estilos = LeXml(parte);
    const pugi::xml_node raiz = estilos.document_element();
    // Custom codes may also redefine a built-in number.
    std::map<long, bool> codigos;
    for (const pugi::xml_node f : ChildByLocalName(raiz, "numFmts").children())
        if (XlsxNomeLocal(f, "numFmt"))
            codigos[f.attribute("numFmtId").as_llong(-1)] = XlsxCodigoDeData(f.attribute("formatCode").value());
    for (const pugi::xml_node xf : ChildByLocalName(raiz, "cellXfs").children()) {
        if (!XlsxNomeLocal(xf, "xf")) continue;
        // A missing numFmtId counts as format 0, which is not a date.
        const long id = static_cast<long>(xf.attribute("numFmtId").as_llong(0));
        const auto c = codigos.find(id);
        // The workbook's own code wins over the built-in meaning of the same number.
        estiloData_.push_back(c != codigos.end() ? c->second : XlsxFormatoEmbutidoDeData(id));
    }
}

namespace {

// A string item's text: its own `t` and its rich-text runs' `r/t`, in order; phonetic runs (`rPh`)
// are a reading aid, not the text.
std::string XlsxTextoRico(const pugi::xml_node& item) {
    std::string texto;
    for (const pugi::xml_node filho : item.children()) {
        if (XlsxNomeLocal(filho, "t")) {
            texto += filho.text().get();
        } else if (XlsxNomeLocal(filho, "r")) {
            // Only the `t` children of a run are taken; its formatting properties are left out.
            for (const pugi::xml_node t : filho.children())
                if (XlsxNomeLocal(t, "t")) texto += t.text().get();
        }
    }
    return texto;
}

}  // namespace

// The texts "ana" and "bia" are stored as "anabia" with the starts 0, 3 and 6: each text ends
// where the next one starts.
void TLeitorXlsx::LeTextosCompartilhados(const std::string& parte) {
    // One buffer and the starts of its texts: a workbook of many names holds them in little more than
    // their own bytes.
    inicioTextos_.push_back(0);
    bytesLidos_ += PercorreParte(
        parte, "", "sst", "si", LimiteDaParte(parte, ""),
        [&](const pugi::xml_node& si) {
            textos_ += XlsxTextoRico(si);
            // Pushed for an empty item too, so the indexes the cells use stay aligned with the
            // table.
            inicioTextos_.push_back(textos_.size());
        },
        [&](const TFragmentosXml& f) {
            if (f.Raiz() != "sst") Recusa(fmt::format("a parte \"{}\" não é a tabela de textos de uma planilha", parte));
        });
}

// `indice` must be below TotalTextosCompartilhados; the start after it then exists, since the list
// has one entry more than there are texts. The view points into textos_, which is filled only
// during construction.
std::string_view TLeitorXlsx::TextoCompartilhado(size_t indice) const {
    return std::string_view(textos_).substr(inicioTextos_[indice], inicioTextos_[indice + 1] - inicioTextos_[indice]);
}

// The list is empty when the workbook has no shared strings part, and starts with a 0 otherwise,
// hence the minus one.
size_t TLeitorXlsx::TotalTextosCompartilhados() const { return inicioTextos_.empty() ? 0 : inicioTextos_.size() - 1; }

void TLeitorXlsx::AbrePlanilha(std::string_view nome) {
    // The previous sheet is closed before anything can fail, so a refused opening leaves no sheet
    // open and Proximo throws.
    aberta_ = nullptr;
    fluxo_.reset();
    fragmentos_.reset();
    linha_ = 0;
    celulas_.clear();
    const Planilha* planilha = nullptr;
    std::string nomes;
    for (const Planilha& p : planilhas_) {
        // The first sheet of a repeated name is used. The loop goes on to the end to gather the
        // names for the message.
        if (p.nome == nome && planilha == nullptr) planilha = &p;
        nomes += fmt::format("{}\"{}\"", nomes.empty() ? "" : ", ", p.nome);
    }
    if (planilha == nullptr)
        Recusa(fmt::format("não há planilha \"{}\" (há {})", nome, nomes.empty() ? "nenhuma" : nomes));

    // Begins with a space because the messages put it right after the part's closing quote.
    const std::string deQuem = fmt::format(" da planilha \"{}\"", planilha->nome);
    const uint64_t limite = LimiteDaParte(planilha->parte, deQuem);
    // Set before the walk so that refusals can name the sheet; the catch below clears it again.
    aberta_ = planilha;
    try {
        // The whole sheet is walked and checked before its first row is given, so a refusal leaves
        // the caller nothing half read; the rows are then read again one at a time.
        std::vector<std::string> celulas;
        // Carries the row number from one call of LeLinha to the next; 0 makes a first row without
        // a number row 1.
        uint64_t anterior = 0;
        // The bytes of this walk count toward bytesTotal at each opening; those of the second
        // reading, row by row, are not added.
        bytesLidos_ += PercorreParte(
            planilha->parte, deQuem, "sheetData", "row", limite,
            [&](const pugi::xml_node& r) { anterior = LeLinha(r, anterior, celulas); },
            [&](const TFragmentosXml& f) {
                if (f.Raiz() != "worksheet")
                    RecusaNaPlanilha(fmt::format("parte \"{}\"", planilha->parte), "a parte não é uma planilha");
                if (!f.AchouRecipiente())
                    RecusaNaPlanilha(fmt::format("parte \"{}\"", planilha->parte), "a planilha não tem sheetData");
            });
        // A fresh stream from the start of the part, under the same limit. linha_ is still 0, so
        // the numbering restarts as in the walk.
        fluxo_ = pacote_->OpenMember(planilha->parte, limite);
        fragmentos_ = std::make_unique<TFragmentosXml>([this] { return fluxo_->NextBlock(); }, "sheetData", "row",
                                                       OrigemDaParte(planilha->parte, deQuem));
    } catch (...) {
        aberta_ = nullptr;
        fluxo_.reset();
        fragmentos_.reset();
        throw;
    }
}

bool TLeitorXlsx::Proximo() {
    if (aberta_ == nullptr) throw Error("TLeitorXlsx::Proximo chamado sem planilha aberta");
    // The sheet was read whole once when opened: a fault now is the file changed under the reader.
    std::optional<std::string_view> texto;
    try {
        texto = fragmentos_->Proximo();
        if (!texto) {
            // At the end the cells are emptied, while Linha keeps the number of the last row.
            celulas_.clear();
            return false;
        }
        const pugi::xml_document linha = ParseXml(*texto, aberta_->parte);
        // Rows missing from the sheet are not made up: after row 2 the next one may be row 5, and
        // the caller tells from Linha.
        linha_ = LeLinha(linha.document_element(), linha_, celulas_);
    } catch (const EZipError& e) {
        throw EXlsxError(fmt::format("O arquivo XLSX {} mudou durante a leitura: {}", arquivo_.string(), e.what()));
    } catch (const EXmlError& e) {
        throw EXlsxError(fmt::format("O arquivo XLSX {} mudou durante a leitura: {}", arquivo_.string(), e.what()));
    }
    return true;
}

const std::vector<std::string>& TLeitorXlsx::Celulas() const { return celulas_; }

uint64_t TLeitorXlsx::Linha() const { return linha_; }

// Fills `celulas` with the texts of one row by column and returns the row's number. The number may
// be absent from the file, in which case it is the one after `anterior`; a given number must be
// greater than `anterior`, which refuses repeated rows as well.
uint64_t TLeitorXlsx::LeLinha(const pugi::xml_node& linha, uint64_t anterior, std::vector<std::string>& celulas) const {
    uint64_t numero = anterior + 1;
    if (const pugi::xml_attribute r = linha.attribute("r")) {
        const auto n = XlsxNumeroInteiro(r.value());
        if (!n || *n == 0)
            RecusaNaPlanilha(fmt::format("linha seguinte à {}", anterior),
                             fmt::format("a referência de linha \"{}\" não é um número de linha", r.value()));
        if (*n <= anterior)
            RecusaNaPlanilha(fmt::format("linha {}", *n),
                             fmt::format("vem depois da linha {}: as linhas devem estar em ordem crescente", anterior));
        numero = *n;
    }
    // The limit applies to the row's number and not to how many rows were seen, so a lone row
    // numbered past it is refused.
    if (numero > limites_.linhas)
        RecusaNaPlanilha(fmt::format("linha {}", numero), fmt::format("passa do limite de {} linhas", limites_.linhas));

    celulas.clear();
    // Column of the last cell seen, even an empty one, since a cell without a reference stands
    // right after it.
    std::optional<size_t> ultima;
    for (const pugi::xml_node c : linha.children()) {
        if (!XlsxNomeLocal(c, "c")) continue;
        size_t coluna = ultima ? *ultima + 1 : 0;
        std::string referencia;
        if (const pugi::xml_attribute r = c.attribute("r")) {
            referencia = r.value();
            const std::string_view ref = referencia;
            // Splits the reference at its first digit: "BC12" gives the letters "BC", index 54,
            // and row 12. Without a digit no row number can be read and the cell is refused.
            const size_t digito = ref.find_first_of("0123456789");
            const auto indice = XlsxIndiceDaColuna(ref.substr(0, digito));
            const auto n = digito == std::string_view::npos ? std::nullopt : XlsxNumeroInteiro(ref.substr(digito));
            if (!indice || !n)
                RecusaNaPlanilha(fmt::format("linha {}", numero),
                                 fmt::format("a referência de célula \"{}\" não é uma célula", referencia));
            if (*n != numero)
                RecusaNaPlanilha(fmt::format("célula {}", referencia), fmt::format("a célula não é da linha {}", numero));
            // Checked before the vector is resized below, so a far column cannot make the row
            // allocate past the limit.
            if (*indice >= limites_.colunas)
                RecusaNaPlanilha(fmt::format("célula {}", referencia),
                                 fmt::format("a coluna passa do limite de {} colunas", limites_.colunas));
            if (ultima && *indice <= *ultima)
                RecusaNaPlanilha(fmt::format("célula {}", referencia),
                                 fmt::format("vem depois da coluna {}: as células devem estar em ordem crescente",
                                             XlsxNomeDaColuna(*ultima)));
            coluna = *indice;
        } else {
            // Builds the reference the file left out, so that the messages can still name the
            // cell.
            referencia = XlsxNomeDaColuna(coluna) + std::to_string(numero);
            if (coluna >= limites_.colunas)
                RecusaNaPlanilha(fmt::format("célula {}", referencia),
                                 fmt::format("a coluna passa do limite de {} colunas", limites_.colunas));
        }
        std::string texto = TextoDaCelula(c, referencia);
        // Empty cells do not widen the row. With "x" in A and "y" in D there are 4 entries, B and
        // C being empty; with only "x" there is 1, so callers must check the size before using a
        // column.
        if (!texto.empty()) {
            if (celulas.size() <= coluna) celulas.resize(coluna + 1);
            celulas[coluna] = std::move(texto);
        }
        ultima = coluna;
    }
    return numero;
}

// Turns one cell into text according to its type `t`. Texts, errors and logical values return
// early; what is left is a number, whose style decides whether it is written as a date.
std::string TLeitorXlsx::TextoDaCelula(const pugi::xml_node& celula, std::string_view referencia) const {
    // Named only when the cell is refused: a sheet has many cells.
    const auto lugar = [referencia] { return fmt::format("célula {}", referencia); };
    const std::string_view tipo = celula.attribute("t") ? std::string_view(celula.attribute("t").value()) : "n";
    const pugi::xml_node v = ChildByLocalName(celula, "v");
    const std::string_view valor = v.text().get();
    // Tested before the missing `v` is, because an inline string keeps its text in `is` and has no
    // `v`.
    if (tipo == "inlineStr") return XlsxTextoRico(ChildByLocalName(celula, "is"));
    if (!v) return {};
    if (tipo == "s") {
        const auto i = XlsxNumeroInteiro(Trim(valor));
        // This check is what makes the index valid for TextoCompartilhado.
        if (!i || *i >= TotalTextosCompartilhados())
            RecusaNaPlanilha(lugar(), fmt::format("o texto compartilhado \"{}\" não existe na pasta de trabalho", valor));
        return std::string(TextoCompartilhado(*i));
    }
    // The stored result of a formula that gives text, or an error such as "#N/A", is given as it
    // stands.
    if (tipo == "str" || tipo == "e") return std::string(valor);
    if (tipo == "b") {
        if (Trim(valor) == "1") return "VERDADEIRO";
        if (Trim(valor) == "0") return "FALSO";
        RecusaNaPlanilha(lugar(), fmt::format("o valor lógico \"{}\" não é 1 nem 0", valor));
    }
    if (tipo != "n") RecusaNaPlanilha(lugar(), fmt::format("o tipo de célula \"{}\" não é lido", tipo));

    // Outside the date formats the number is returned as it is stored, so "1.5E3" stays "1.5E3".
    const std::string_view numero = Trim(valor);
    const pugi::xml_attribute s = celula.attribute("s");
    const auto estilo = s ? XlsxNumeroInteiro(s.value()) : std::optional<uint64_t>(0);
    // Only a style the cell names has to exist. A cell without one uses index 0 even when the
    // workbook has no styles, and is then a plain number.
    if (s && (!estilo || *estilo >= estiloData_.size()))
        RecusaNaPlanilha(lugar(), fmt::format("o estilo \"{}\" não existe na pasta de trabalho", s.value()));
    // A cell without a style has the first one.
    if (*estilo >= estiloData_.size() || !estiloData_[*estilo]) return std::string(numero);

    // A date: the serial counts days from the workbook's date system, the fraction the time of day.
    const auto serial = XlsxLeSerial(numero);
    if (!serial) RecusaNaPlanilha(lugar(), fmt::format("o valor \"{}\" num formato de data não é um número", numero));
    using namespace std::chrono;
    // 31/12/9999 is the last day either system shows (2958465 in the 1900 one).
    if (serial->dias > 2958465)
        RecusaNaPlanilha(lugar(), fmt::format("o valor \"{}\" num formato de data passa de 31/12/9999", numero));
    sys_days dia;
    if (data1904_) {
        if (serial->negativo)
            RecusaNaPlanilha(lugar(), fmt::format("o valor \"{}\" num formato de data é anterior a 01/01/1904", numero));
        // Serial 0 is 01/01/1904 itself in this system, so only negative values fall before its
        // start.
        dia = sys_days(year(1904) / 1 / 1) + days(serial->dias);
    } else {
        // Day 1 is the first one here, so a time alone, such as 0.5, is refused in this system.
        if (serial->negativo || serial->dias < 1)
            RecusaNaPlanilha(lugar(), fmt::format("o valor \"{}\" num formato de data é anterior a 01/01/1900", numero));
        // The 1900 system counts a 29/02/1900 that never was (day 60): the days before it are one
        // day later than those after it.
        if (serial->dias == 60)
            RecusaNaPlanilha(lugar(), fmt::format("o valor \"{}\" num formato de data é o dia 29/02/1900, que não existe",
                                                numero));
        // Day 1 from 31/12/1899 is 01/01/1900 and day 59 is 28/02/1900; from day 61 the base is
        // 30/12/1899, which gives 01/03/1900. Serial 45306 is 15/01/2024.
        dia = sys_days(year(1899) / 12 / (serial->dias < 60 ? 31 : 30)) + days(serial->dias);
    }
    const year_month_day data(dia);
    // Still needed after the check on the days: counted from 1904, a serial under that limit can
    // fall past the year 9999.
    if (data.year() > year(9999))
        RecusaNaPlanilha(lugar(), fmt::format("o valor \"{}\" num formato de data passa de 31/12/9999", numero));
    std::string texto = fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(data.day()),
                                    static_cast<unsigned>(data.month()), static_cast<int>(data.year()));
    // 64800 seconds are written as " 18:00:00"; a serial with no fraction gives the date alone.
    if (serial->fracao)
        texto += fmt::format(" {:02}:{:02}:{:02}", serial->segundos / 3600, serial->segundos / 60 % 60, serial->segundos % 60);
    return texto;
}

}  // namespace pm
