/*
 * Replaces the "*NAME" macros of a complement text by an employee's figures, formatted as text.
 * GetInterpretaComplemento goes through the names from the longest to the shortest and asks
 * GetComando for the value at each hit. GetComando sends REFVER to Referencia, the period names to
 * DoPeriodo and the rest to the table in Comandos, whose functions read one TOutros record. The
 * figures come from the context's TDadosComplementoRescisao, looked up by the line's company and
 * employee. The static name and command tables are built on first use and kept between calls.
 */
#include "termination/InterpretaComplemento.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/Currency.h"
#include "platform/core/DecimalText.h"
#include "platform/core/Texts.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"
#include "termination/TDadosComplementoRescisao.h"

namespace pm {

namespace {

using TOutros = TDadosComplementoRescisao::TOutros;

constexpr const char* kDataVazia = "    /  /    ";

// Decimal comma, no thousands separator, no trailing zeros: 12, 7,5.
std::string Simples(Currency valor) {
    // Four decimals are written first and then trimmed: "7,5000" ends as "7,5" and "100,0000" as
    // "100". The comma stops the loop, so the zeros of the whole part survive.
    std::string texto = FormatDecimal(valor.Raw(), 4, 4, false);
    while (!texto.empty() && texto.back() == '0') texto.pop_back();
    if (!texto.empty() && texto.back() == ',') texto.pop_back();
    return texto == "-0" ? "0" : texto;
}
// With thousands points and `decimais` decimals: 1.234,56.
std::string GetMascara(Currency valor, int decimais) { return valor.ToString(decimais, true); }
// Hours in clock notation as a clock shows them: 07:30.
std::string GetMascaraHora(Currency horas) { return FormataHorasMinutos(horas); }

// The two decimals go behind the colon unchanged, so 7.30 gives "7:30"; decimal hours are not
// converted into minutes here. Zero and negative values give an empty text.
std::string Horas(Currency valor) {
    if (valor <= Currency::Zero()) return {};
    std::string texto = GetMascara(valor, 2);
    std::erase(texto, '.');
    std::replace(texto.begin(), texto.end(), ',', ':');
    return texto;
}
std::string PositivoOuZero(Currency valor) { return valor > Currency::Zero() ? Simples(valor) : "0"; }
std::string NaoZeroOuVazio(Currency valor) { return valor != Currency::Zero() ? Simples(valor) : std::string(); }
std::string Percentual(Currency valor) { return valor != Currency::Zero() ? GetMascara(valor, 2) : "     "; }
// `semAvos` is the text for nothing to show. It is tested after the rounding, so with `arredonda`
// a value of 0.5 goes to the even 0 and gives `semAvos`, while 3.5 gives "4". Without rounding one
// decimal is kept.
std::string Avos(Currency valor, bool arredonda, const char* semAvos) {
    if (arredonda) {
        const Currency inteiro = valor.RoundTo(0, RoundingRule::HalfEven);
        return inteiro != Currency::Zero() ? Simples(inteiro) : semAvos;
    }
    return valor != Currency::Zero() ? GetMascara(valor, 1) : semAvos;
}

std::string AsciiMaiusculas(std::string texto) {
    for (char& c : texto)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texto;
}

// Looks first for the reference of the pay item itself and falls back on the references of the
// group `chave`. With neither, the macro's own name is the answer, so the printed text shows which
// value had no source.
std::string Referencia(const TContextoComplemento& ctx, int chave, int verba) {
    const TLinhaComplemento& l = ctx.linha;
    const auto texto = [](Currency r, bool emHoras) {
        if (r > Currency::Zero()) return emHoras ? GetMascaraHora(r) : Simples(r);
        return std::string(emHoras ? "00:00" : "0");
    };
    // Clock notation needs both the company's flag and an item of reference kind 1; otherwise the
    // number is written plainly.
    const auto emHoras = [](const TDadosComplementoRescisao::TReferencia& r) {
        return r.BDREFHOREMP && r.BDTIPOREFVER == 1;
    };
    if (const auto* r = ctx.dados.Referencia(l.empresa, l.colaborador, verba)) return texto(r->BDREFV, emHoras(*r));
    const auto doGrupo = ctx.dados.ReferenciasDoGrupo(l.empresa, l.colaborador, chave);
    if (doGrupo.empty()) return "REFVER";
    const TDadosComplementoRescisao::TReferencia* escolhida = doGrupo.back();
    // The last non-zero reference of the group wins: 5, 0, 8, 0 gives 8. When all are zero, the
    // last row stays chosen and decides between "0" and "00:00".
    for (const auto* r : doGrupo)
        if (r->BDREFV != Currency::Zero()) escolhida = r;
    return texto(escolhida->BDREFV, emHoras(*escolhida));
}

// Expects the name in upper case, as GetComando passes it. Unlike Referencia, it looks the period
// up with the pay item of the context's line, not with the `verba` given to GetComando.
std::string DoPeriodo(std::string_view nome, const TContextoComplemento& ctx, int chave) {
    const TLinhaComplemento& l = ctx.linha;
    const TDadosComplementoRescisao::TPeriodo* p = ctx.dados.Periodo(l.empresa, l.colaborador, chave, l.verba);
    // Without a period the quantity, percentage and dates become blanks, but the two year names
    // answer themselves.
    if (p == nullptr) {
        if (nome == "QTDHE") return "   ";
        if (nome == "PERCHE") return "     ";
        if (nome == "DATAAQUIINI" || nome == "DATAAQUIFIM") return kDataVazia;
        return std::string(nome);
    }
    if (nome == "QTDHE") {
        const Currency qtd = std::max(p->BDQTDHE, Currency::Zero());
        return qtd == Currency::Zero() ? "     " : GetMascara(qtd, 2);
    }
    if (nome == "PERCHE") return p->BDPERCHE <= 0 ? "   " : std::to_string(p->BDPERCHE);
    // The end of the name picks the date and its start picks the form: DATAAQUIINI gives the full
    // first date, ANOAQUIFIM the year of the last one.
    const TDateTime_VEK& data = nome.ends_with("INI") ? p->BDDATAAQUIINI : p->BDDATAAQUIFIM;
    if (nome.starts_with("DATA")) return data.IsEmpty() ? kDataVazia : data.ToString();
    return data.IsEmpty() ? "    " : std::to_string(data.Year());
}

// One macro name with the function that writes its value. The function gets a TOutros already
// found, so it has no missing record to handle.
struct TComando {
    const char* nome;
    std::function<std::string(const TOutros&, const TContextoComplemento&)> valor;
};

// The commands of the language over the employee's other data.
const std::vector<TComando>& Comandos() {
    // An entry added here is also recognised in the texts, since VariaveisComplementoRescisao
    // takes its names from this table. The order of the entries does not matter to GetComando,
    // which compares whole names.
    static const std::vector<TComando> comandos = {
        {"QUEBRALINHA", [](const TOutros&, const auto&) { return std::string("\r\n"); }},
        {"HORASNOTURNASRV", [](const TOutros& o, const auto&) { return Horas(o.BDHORASNOTURNASRV); }},
        {"HORASNOTURNAS", [](const TOutros& o, const auto&) { return Horas(o.BDHORASNOTURNAS); }},
        {"HORASNOTURNAS2", [](const TOutros& o, const auto&) { return Horas(o.BDHORASNOTURNAS2); }},
        {"DIASRESC",
         [](const TOutros& o, const auto&) { return PositivoOuZero(o.BDDIASRESC - o.BDDIASFALTAS + o.BDDIASDSR); }},
        {"DIASRESCSEMDSR", [](const TOutros& o, const auto&) { return PositivoOuZero(o.BDDIASRESC - o.BDDIASFALTAS); }},
        {"DIASLIQRESC",
         [](const TOutros& o, const auto&) {
             // With BDDIASRESC 20, BDDIASDSR 4, BDDIASATESTADOINC 2, BDDIASFALTAS 3 and
             // BDDIASDSRFALTAS 1 the result is "22". A negative sum is written as "0".
             return PositivoOuZero(o.BDDIASRESC + o.BDDIASDSR + o.BDDIASATESTADOINC - o.BDDIASFALTAS -
                                   o.BDDIASDSRFALTAS);
         }},
        {"DIASLIQRESCFJ",
         [](const TOutros& o, const auto&) {
             // The same sum as DIASLIQRESC with BDDIASFALTASJ added in place of BDDIASATESTADOINC.
             return PositivoOuZero(o.BDDIASRESC + o.BDDIASDSR + o.BDDIASFALTASJ - o.BDDIASFALTAS - o.BDDIASDSRFALTAS);
         }},
        {"DIASLIQRESCFH",
         [](const TOutros& o, const auto&) {
             // The same sum again with neither of those two added.
             return PositivoOuZero(o.BDDIASRESC + o.BDDIASDSR - o.BDDIASFALTAS - o.BDDIASDSRFALTAS);
         }},
        {"DIASATESTADOINC", [](const TOutros& o, const auto&) { return PositivoOuZero(o.BDDIASATESTADOINC); }},
        {"FALTAS_DSR",
         [](const TOutros& o, const auto&) { return PositivoOuZero(o.BDDIASFALTAS + o.BDDIASDSRFALTAS); }},
        {"FALTAS_DSR2",
         [](const TOutros& o, const auto&) {
             // Adds the two fields ending in HORAS to the sum of FALTAS_DSR.
             return PositivoOuZero(o.BDDIASFALTAS + o.BDDIASDSRFALTAS + o.BDDIASFALTASHORAS + o.BDDIASDSRFALTASHORAS);
         }},
        {"FALTASJ_DSR",
         [](const TOutros& o, const auto&) {
             return PositivoOuZero(o.BDDIASFALTAS + o.BDDIASFALTASJ + o.BDDIASDSRFALTAS);
         }},
        {"DIASFALTAS", [](const TOutros& o, const auto&) { return NaoZeroOuVazio(o.BDDIASFALTAS); }},
        {"AVOSFERPROP",
         [](const TOutros& o, const TContextoComplemento& c) {
             // No value leaves three blanks here, while the two commands that follow leave an
             // empty text.
             return Avos(o.BDAVOSFERPROP, c.arredondarAvosFerias, "   ");
         }},
        {"AVOSFERVENC",
         [](const TOutros& o, const TContextoComplemento& c) {
             return Avos(o.BDAVOSFERVENC, c.arredondarAvosFerias, "");
         }},
        {"AVOSFERDOUB",
         [](const TOutros& o, const TContextoComplemento& c) {
             return Avos(o.BDAVOSFERDOUB, c.arredondarAvosFerias, "");
         }},
        {"DIASDSRFALTAS", [](const TOutros& o, const auto&) { return NaoZeroOuVazio(o.BDDIASDSRFALTAS); }},
        {"AVOS13SAL",
         [](const TOutros& o, const auto&) {
             // Each whole 30 days of maternity leave count as a month worked (CLT art. 392).
             const int avos = std::min(12, o.BDAVOS13SAL + o.BDAVOS13SALMATEMP / 30);
             // With BDAVOS13SAL 8 and BDAVOS13SALMATEMP 65 the integer division gives 2 and the
             // text is "10"; 11 with 60 would be 13 and is held at 12.
             return avos != 0 ? std::to_string(avos) : std::string("   ");
         }},
        {"DIASMATEMP13SAL",
         [](const TOutros& o, const auto&) {
             // Writes the days as stored, before the division by 30 that AVOS13SAL makes.
             return o.BDAVOS13SALMATEMP != 0 ? std::to_string(o.BDAVOS13SALMATEMP) : std::string("   ");
         }},
        {"PERCINSALUBRIDADE", [](const TOutros& o, const auto&) { return Percentual(o.BDPERCINSALUBCOL); }},
        {"PERCPERICULOSIDADE", [](const TOutros& o, const auto&) { return Percentual(o.BDPERCPERICULCOL); }},
        {"PERCNOTURNO", [](const TOutros& o, const auto&) { return Percentual(o.BDPERCNOTURNOCOL); }},
        {"ANO13", [](const TOutros&, const auto&) { return std::string(); }},
        {"DIASAVIND", [](const TOutros& o,
                         const auto&) { return o.BDDIASAVIND < 0 ? std::string() : std::to_string(o.BDDIASAVIND); }},
        {"DIASFALTASRESC", [](const TOutros& o, const auto&) { return PositivoOuZero(o.BDDIASRESC + o.BDDIASDSR); }},
        {"DIASDSR", [](const TOutros& o, const auto&) { return PositivoOuZero(o.BDDIASDSR); }},
    };
    return comandos;
}

// The commands that read the line's pay item or group rather than the other data.
constexpr std::string_view kDoPeriodo[] = {"QTDHE", "PERCHE", "DATAAQUIINI", "DATAAQUIFIM", "ANOAQUIINI", "ANOAQUIFIM"};

}  // namespace

// Every call returns the same static object. GetInterpretaComplemento recognises the default list
// by its address, so returning a copy would cost it the list it keeps sorted.
const std::vector<std::string>& VariaveisComplementoRescisao() {
    static const std::vector<std::string> variaveis = [] {
        std::vector<std::string> nomes;
        for (const TComando& c : Comandos()) nomes.emplace_back(c.nome);
        nomes.emplace_back("REFVER");
        for (std::string_view n : kDoPeriodo) nomes.emplace_back(n);
        return nomes;
    }();
    return variaveis;
}

// The letter case of `nome` is ignored for the match, but an unknown name comes back as it was
// written.
std::string GetComando(std::string_view nome, const TContextoComplemento& contexto, int chave, int verba) {
    const std::string a = AsciiMaiusculas(std::string(nome));
    // REFVER and the period names are settled before the TOutros lookup, because they read other
    // data and can be answered without that record.
    if (a == "REFVER") return Referencia(contexto, chave, verba);
    if (std::find(std::begin(kDoPeriodo), std::end(kDoPeriodo), a) != std::end(kDoPeriodo))
        return DoPeriodo(a, contexto, chave);
    const TOutros* outros = contexto.dados.Outros(contexto.linha.empresa, contexto.linha.colaborador);
    for (const TComando& c : Comandos())
        if (a == c.nome) return outros != nullptr ? c.valor(*outros, contexto) : std::string(nome);
    return std::string(nome);
}

// Works on a copy of the text, one name at a time, replacing each occurrence found from left to
// right.
std::string GetInterpretaComplemento(std::string_view complemento, int chave, int verba,
                                     const TContextoComplemento& contexto, const std::vector<std::string>& variaveis) {
    std::string resultado(complemento);
    // This test covers all macros: without a TOutros record even REFVER and the period names stay
    // in the text with their asterisks, although GetComando alone could answer them.
    if (contexto.dados.Outros(contexto.linha.empresa, contexto.linha.colaborador) == nullptr ||
        Trim(complemento).empty())
        return resultado;
    // A name that begins another (DIASRESC, DIASRESCSEMDSR) must not take the longer one's start.
    const auto maioresPrimeiro = [](std::vector<std::string> nomes) {
        // The sort is stable, so names of equal length keep the order of the list they came from.
        std::stable_sort(nomes.begin(), nomes.end(),
                         [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        return nomes;
    };
    // The receipt's own names are ordered once; another list, on each call.
    static const std::vector<std::string> kPadraoPorTamanho = maioresPrimeiro(VariaveisComplementoRescisao());
    // Holds the sorted copy of a caller's own list. It is declared apart because `porTamanho`
    // refers to it throughout the loop below.
    std::vector<std::string> outras;
    const std::vector<std::string>& porTamanho =
        &variaveis == &VariaveisComplementoRescisao() ? kPadraoPorTamanho : (outras = maioresPrimeiro(variaveis));
    for (const std::string& nome : porTamanho) {
        const std::string macro = "*" + nome;
        // Upper-casing keeps every byte in place: the copy is searched and mended with the text.
        std::string maiusculas = AsciiMaiusculas(resultado);
        // The search restarts at the beginning of the text for each name, since the names can
        // stand in any order there.
        size_t de = 0;
        for (size_t pos; (pos = maiusculas.find(macro, de)) != std::string::npos;) {
            // The value is worked out at a hit, so names absent from the text cost no lookup.
            const std::string valor = GetComando(nome, contexto, chave, verba);
            resultado.replace(pos, macro.size(), valor);
            // Both texts get a value of the same length, which keeps `pos` valid in each. If only
            // one were changed, the next replacement would land in the wrong place.
            maiusculas.replace(pos, macro.size(), AsciiMaiusculas(valor));
            // What the value holds is never read again as a macro.
            de = pos + valor.size();
        }
    }
    return resultado;
}

}  // namespace pm
