/*
 * Fills two sets of rows in memory for the RAIS of a base year, one of employees and one of
 * companies. CarregarDataSets selects who had a contract in the year, prepares one base row per
 * company, then gathers each person's pay, overtime, leaves and contributions into a template row.
 * Partes divides the year among registrations, and the template is written once for each. Company
 * rows come last because they carry the number of employees counted under each registration.
 * Missing documents and companies are reported in inconsistencias_ without stopping the run, while
 * an unknown field name throws.
 */
#include "platform/staff/managers/TExportaRaisMgr.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

using K = DbValue::Kind;

// The order in which fields are added here is the order of the columns in the employee rows. The
// number beside each kind is the length of a text field and is 0 for the other kinds.
std::vector<TExportaRaisMgr::TCampo> DescritorColaboradores() {
    std::vector<TExportaRaisMgr::TCampo> c{{"BDCODEMP", K::Integer, 0},     {"BDNOMEMP", K::Text, 100},
                                           {"BDCEIVINC", K::Text, 15},      {"BDCODCOL", K::Integer, 0},
                                           {"BDNOMCOL", K::Text, 70},       {"BDPISCOL", K::Text, 14},
                                           {"BDNASCCOL", K::Date, 0},       {"BDLOCTRAB", K::Text, 100},
                                           {"BDANOCHEG", K::Integer, 0},    {"BDCPFCOL", K::Text, 14},
                                           {"BDSERIECTPSCOL", K::Text, 20}, {"BDCTPSCOL", K::Text, 10},
                                           {"BDDATAADM", K::Date, 0},       {"BDSALCONTR", K::Currency, 0},
                                           {"BDHORASEM", K::Currency, 0},   {"BDALVARACOL", K::Flag, 0}};
    for (const char* n : {"BDINIAFA01", "BDINIAFA02", "BDINIAFA03", "BDFIMAFA01", "BDFIMAFA02", "BDFIMAFA03"})
        c.push_back({n, K::Date, 0});
    for (const char* n : {"BDMOTAFA01", "BDMOTAFA02", "BDMOTAFA03", "BDQTDDIASAFA01", "BDQTDDIASAFA02", "BDQTDDIASAFA03"})
        c.push_back({n, K::Integer, 0});
    c.insert(c.end(), {{"BDDATARESC", K::Date, 0}, {"BDCAUDEM", K::Text, 170}, {"BDAVISOPREV", K::Currency, 0}});
    for (const char* n : {"BDREM01", "BDREM02", "BDREM03", "BDREM04", "BDREM05", "BDREM06", "BDREM07", "BDREM08", "BDREM09",
                          "BDREM10", "BDREM11", "BDREM12", "BDAD13", "BD13SAL", "BDHE01", "BDHE02", "BDHE03", "BDHE04", "BDHE05",
                          "BDHE06", "BDHE07", "BDHE08", "BDHE09", "BDHE10", "BDHE11", "BDHE12", "BDFERIND"})
        c.push_back({n, K::Currency, 0});
    c.push_back({"BDQTDFERIND", K::Integer, 0});
    for (const char* n : {"BDMULFGTS", "BDBANCOHORAS", "BDREAJCOL", "BDGRATIF"}) c.push_back({n, K::Currency, 0});
    static const char* const kContribuicoes[] = {"BDCNPJCSIND",  "BDVALCSIND", "BDCNPJCASSO1", "BDVALCASSO1", "BDCNPJCASSO2",
                                                 "BDVALCASSO2", "BDCNPJCCONF", "BDVALCCONF",   "BDCNPJCASSI", "BDVALCASSI"};
    // The list alternates a CNPJ and its value, so an even index is text of 18, the length of a
    // masked CNPJ, and an odd one is currency: index 2 is BDCNPJCASSO1 and index 3 BDVALCASSO1. A
    // name added without its pair would turn the kinds of those after it.
    for (size_t i = 0; i < std::size(kContribuicoes); ++i)
        c.push_back({kContribuicoes[i], i % 2 == 0 ? K::Text : K::Currency, i % 2 == 0 ? 18u : 0u});
    c.insert(c.end(), {{"BDSINDICALIZADO", K::Flag, 0},
                       {"BDNACIONALIDADE", K::Text, 30},
                       {"BDRACACOR", K::Text, 30},
                       {"BDSEXO", K::Text, 20},
                       {"BDGRAUINSTR", K::Text, 50},
                       {"BDTIPOADMCOL", K::Text, 100},
                       {"BDTIPOCOL", K::Text, 30},
                       {"BDCBO", K::Text, 100},
                       {"BDDEFICIENTE", K::Text, 100},
                       {"BDVINCCOL", K::Text, 130},
                       {"BDCODMRAIS2", K::Text, 110}});
    return c;
}

// Fields are grouped by kind rather than by subject, and this order is again that of the columns.
// Some names are partly in lower case, and the code that fills the rows spells them the same way.
std::vector<TExportaRaisMgr::TCampo> DescritorEmpresas() {
    std::vector<TExportaRaisMgr::TCampo> c;
    for (const char* n : {"BDCODEMP", "BDDDDEMP", "BDCODCID", "BDCODNATJUR", "BDDATABASEEMP", "BDNUMSOCEMP", "BDNUMTRAB1",
                          "BDNUMTRAB2", "BDDDDRESP", "BDCODTPPONT", "bdqtdvinc"})
        c.push_back({n, K::Integer, 0});
    static const std::pair<const char*, unsigned> kTextos[] = {
        {"BDNOMEMP", 100},        {"BDCNPJEMP", 18},        {"BDCEIVINC", 20},     {"BDLOGRAD", 15},      {"BDENDEMP", 60},
        {"BDNUMEMP", 20},         {"BDCOMPLEMP", 60},       {"BDBAIEMP", 50},      {"BDCEPEMP", 9},       {"BDFONEEMP", 15},
        {"BDNOMCID", 40},         {"BDSIGLAUF", 2},         {"BDEMAILEMP", 200},   {"BDDESCCNAE", 200},   {"BDDESCNAT", 65},
        {"BDPORTEEMP", 50},       {"BDCNPJCPFCEIRESP", 18}, {"BDRAZSOCRESP", 100}, {"BDFONERESP", 15},    {"BDEMAILRESP", 200},
        {"BDNOMERESP", 100},      {"BDCPFRESP", 15},        {"BDCNPJCSIND", 18},   {"BDCNPJCASSO", 18},   {"BDCNPJCASSI", 18},
        {"BDCNPJCCONF", 18},      {"BDCODCNAE", 15},        {"BDDESCRICAOTPPONT", 1000}, {"bdNOMECEI", 300}, {"bdlograCEI", 500},
        {"BDBAIRROCEI", 100},     {"BDCIDADECEI", 500},     {"BDCEPCEI", 10}};
    for (const auto& [n, tamanho] : kTextos) c.push_back({n, K::Text, tamanho});
    for (const char* n : {"BDSIMPLES", "BDPAT", "BDSINDICALIZADA"}) c.push_back({n, K::Flag, 0});
    for (const char* n : {"BDPSERVPROP", "BDPADMCOZ", "BDPREFCON", "BDPREFTRANS", "BDPCESALI", "BDPALIMCON", "BDVALCSIND",
                          "BDVALCASSO", "BDVALCASSI", "BDVALCCONF"})
        c.push_back({n, K::Currency, 0});
    c.push_back({"BDDATANASCRESP", K::Date, 0});
    return c;
}

// Only the names go into the columns. Kind and length stay in the descriptor, which CamposEmpresas
// and CamposColaboradores give out.
DbRows LinhasVazias(const std::vector<TExportaRaisMgr::TCampo>& campos) {
    DbRows r;
    for (const auto& c : campos) {
        DbColumn coluna;
        coluna.name = c.nome;
        r.columns.push_back(std::move(coluna));
    }
    return r;
}

// A row of `linhas` filled by name.
class Linha {
public:
    // The row takes its size from the columns, so these must be in place before a Linha is made.
    // The other constructor starts from a row already filled, which must have the same columns.
    explicit Linha(DbRows& linhas) : linhas_(linhas), row_(linhas.columns.size()) {}
    Linha(DbRows& linhas, DbRow inicial) : linhas_(linhas), row_(std::move(inicial)) {}
    // Returns itself so that assignments can be chained; a field assigned twice keeps the later
    // value. A name that is not among the columns stops the run instead of losing the value
    // silently.
    Linha& operator()(std::string_view campo, DbValue valor) {
        const int i = linhas_.IndexOf(campo);
        if (i < 0) throw Error("RAIS: campo desconhecido " + std::string(campo));
        row_[static_cast<size_t>(i)] = std::move(valor);
        return *this;
    }
    // Writes a copy. Until this is called nothing reaches the set, which lets a Linha serve as a
    // mere template whose Row is copied elsewhere.
    void Grava() { linhas_.rows.push_back(row_); }
    const DbRow& Row() const { return row_; }

private:
    DbRows& linhas_;
    DbRow row_;
};

// The employee's row of a table kept per competence (BDREFCOL) in force at `ref`, joined as `a`.
std::string Vigente(const std::string& tabela, const std::string& a, DbParams& params, int ref) {
    // The text returned has two placeholders, the row's own limit and the one in the search for a
    // later row, hence ref twice. Calls must follow the order in which their text is appended.
    // With rows at 202301, 202306 and 202402 and ref 202312, the second is the one joined.
    params.push_back(ref);
    params.push_back(ref);
    return " left join " + tabela + " " + a + " on " + a + ".BDCODEMP = C.BDCODEMP and " + a + ".BDCODCOL = C.BDCODCOL and " +
           a + ".BDREFCOL <= ? and not exists (select 1 from " + tabela + " X where X.BDCODEMP = " + a +
           ".BDCODEMP and X.BDCODCOL = " + a + ".BDCODCOL and X.BDREFCOL > " + a + ".BDREFCOL and X.BDREFCOL <= ?)";
}

// Three codes give "?, ?, ?" and go to the end of params, so the text must be appended to the
// statement at the same point. An empty list gives no text, and an in () is not valid SQL, which
// is why callers test for it first.
std::string Lista(const std::vector<int>& codigos, DbParams& params) {
    std::string sql;
    for (int c : codigos) {
        sql += sql.empty() ? "?" : ", ?";
        params.push_back(c);
    }
    return sql;
}

// "01" to "12" of a month's index 0 to 11.
std::string Mes(size_t m) { return (m < 9 ? "0" : "") + std::to_string(m + 1); }

// Eleven digits are grouped 3, 5, 2 and 1: 12345678901 becomes 123.45678.90-1. Another length is
// returned without a mask, and an empty text stays empty, which the caller relies on to report a
// missing number.
std::string Pis(const std::string& texto) {
    const std::string d = StripDocumentMask(texto);
    if (d.size() != 11) return d;
    return d.substr(0, 3) + "." + d.substr(3, 5) + "." + d.substr(8, 2) + "-" + d.substr(10);
}

// The mask is put on only when the length is the expected one, 14 for a CNPJ and 11 for a CPF. A
// document of another length is passed on bare, so it still shows in the row, and an empty one can
// be told as missing.
std::string Documento(const DbValue& v, std::string (*mascara)(std::string_view), size_t tamanho) {
    const std::string d = StripDocumentMask(v.AsString());
    return d.size() == tamanho ? mascara(d) : d;
}

// A null gives semCodigo, a known code its label, and an unknown one its own number as text: with
// kSexo, 1 gives "Masculino" and 5 gives "5". A code added to the database later is therefore
// still visible in the row.
std::string Texto(const std::map<int, const char*>& tabela, const DbValue& codigo, const char* semCodigo = "") {
    if (codigo.IsNull()) return semCodigo;
    const auto it = tabela.find(codigo.AsInt32());
    return it == tabela.end() ? std::to_string(codigo.AsInt32()) : it->second;
}

// eSocial tables of race, education and the module's kinds of salary, as the RAIS reads them.
const std::map<int, const char*> kRacaCor{{1, "Branca"}, {2, "Preta"}, {3, "Parda"}, {4, "Amarela"}, {5, "Indígena"},
                                          {6, "Não informado"}};
const std::map<int, const char*> kGrauInstrucao{
    {1, "Analfabeto"},          {2, "Até o 5º ano incompleto do ensino fundamental"},
    {3, "5º ano completo do ensino fundamental"}, {4, "Do 6º ao 9º ano do ensino fundamental incompleto"},
    {5, "Ensino fundamental completo"},           {6, "Ensino médio incompleto"},
    {7, "Ensino médio completo"},                 {8, "Educação superior incompleta"},
    {9, "Educação superior completa"},            {10, "Pós-graduação completa"},
    {11, "Mestrado completo"},                    {12, "Doutorado completo"}};
const std::map<int, const char*> kSexo{{0, "Feminino"}, {1, "Masculino"}};
// Codes 2 and 4 share a label, so the text cannot be turned back into its code.
const std::map<int, const char*> kTipoSalario{{0, "Mensalista"}, {1, "Diarista"}, {2, "Horista"}, {3, "Comissionado"}, {4, "Horista"}};

// Compared with the country of birth to fill BDNACIONALIDADE.
constexpr int kBrasil = 105;
// TDARFPADRAO.BDTIPOGUIA of the employer's union guide.
constexpr int kGRCSPatronal = 10;

// A share of an employee's year declared under one registration.
struct Parte {
    // An empty cei stands for the company itself, and also takes in a taker whose document is not
    // informed.
    std::string cei, nome;
    // Index 0 is January and 11 is December.
    std::array<Currency, 12> rem{};
    Currency ad13, dec13;
    // Marks the one share that keeps the fields listed by CamposDoAno; the others have them
    // cleared.
    bool principal = false;
};

// The registrations an employee is declared under: with none asked, the company's alone; else the
// taker he is allocated to at the end of his year (the main one, which keeps what no taker's
// payroll says) and each other taker whose payroll paid him in a month, with that month's RAIS
// base. The 13th salary goes to the main taker, or is split by what each taker paid in the year.
std::vector<Parte> Partes(Transaction& t, TExportaRaisMgr::TCEIVinculado modo, int empresa, int col, const TDateTime_VEK& fimAno,
                          int ano, Parte principal, std::vector<std::string>& inconsistencias) {
    // The share received holds the employee's whole year. What other takers paid is subtracted
    // from it further down, so the sum of the shares stays equal to what came in.
    principal.principal = true;
    if (modo == TExportaRaisMgr::TCEIVinculado::Nenhum) return {principal};
    // Used by both selects below, which must therefore name the allocation table P. The joins are
    // left ones, so an allocation without a taker's record is still returned.
    const std::string tomador =
        " left join KPX_BASE_TCUSTOM CC on CC.BDCODCENTRO = P.BDCODCENTRO and CC.BDCODTPCC = P.BDCODTPCC"
        " left join CENTROS_TPCC CT on CT.BDCODCENTRO = P.BDCODCENTRO and CT.BDCODTPCC = P.BDCODTPCC";
    // The index i is the position of the cost centre type in the row, with the taker's document
    // and name in the two columns after it. A taker without a document is reported and returned
    // with an empty registration, which puts his amounts together with the company's own.
    const auto registro = [&](const DbRow& r, size_t i) -> std::pair<std::string, std::string> {
        if (r[i].IsNull()) return {"", ""};  // the company itself
        const std::string doc = StripDocumentMask(r[i + 1].AsString());
        if (doc.empty())
            inconsistencias.push_back("Centro de custo: " + std::to_string(r[i].AsInt64()) + " - " + r[i + 2].AsString() +
                                      ": CNPJ/CEI do tomador não informado.");
        return {doc, doc.empty() ? "" : r[i + 2].AsString()};
    };
    // The latest allocation up to fimAno wins; among those entered on the same day the one with
    // the largest percentage comes first, and a null percentage last. With no allocation at all
    // the main share stays under the company.
    const DbRows atual = t.Query("select first 1 P.BDCODTPCC, CC.BDCNPJTOM, CT.BDNOMCTA from KPXF_EMP_TPREPFN P" + tomador +
                                     " where P.BDCODEMP = ? and P.BDCODCOL = ? and P.BDDATAENTRADA <= ?"
                                     " order by P.BDDATAENTRADA desc, P.BDPERCFN desc nulls last",
                                 {empresa, col, fimAno});
    if (!atual.rows.empty()) std::tie(principal.cei, principal.nome) = registro(atual.rows[0], 0);
    std::map<std::string, Parte> outras;
    for (const DbRow& r : t.Query("select F.BDREFTOMADOR, P.BDCODTPCC, CC.BDCNPJTOM, CT.BDNOMCTA, sum(coalesce(F.BDBRAISFT, 0)) "
                                  "from KPXF_EMP_TFOLHATOMADOR F join KPXF_EMP_TPREPFN P on P.BDCODEMP = F.BDCODEMP and "
                                  "P.BDCODCOL = F.BDCODCOL and P.BDORDEM = F.BDORDEM" + tomador +
                                  " where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFTOMADOR between ? and ? "
                                  "group by F.BDREFTOMADOR, P.BDCODTPCC, CC.BDCNPJTOM, CT.BDNOMCTA",
                                  {empresa, col, ano * 100 + 1, ano * 100 + 12})
                             .rows) {
        const auto [cei, nome] = registro(r, 1);
        const int mes = r[0].AsInt32() % 100;
        // The main taker's own payroll is skipped because his share is whatever remains after the
        // others are taken out; adding it here would count it twice. A reference such as 202305
        // gives month 5 and index 4.
        if (cei == principal.cei || mes < 1 || mes > 12) continue;
        // The first row of a registration creates its share with zeros, and later ones add to it.
        // Two cost centres with the same document therefore end in one share.
        Parte& parte = outras[cei];
        parte.cei = cei;
        parte.nome = nome;
        const Currency valor = r[4].AsCurrency();
        parte.rem[static_cast<size_t>(mes - 1)] += valor;
        // The amount moves from one share to the other. If May paid 3,000 and a taker accounts for
        // 1,000 of it, the main share is left with 2,000.
        principal.rem[static_cast<size_t>(mes - 1)] -= valor;
    }
    if (modo == TExportaRaisMgr::TCEIVinculado::RateadoTomadores) {
        // The base of the division is the year's pay over the shares together. With 9,000 in the
        // main share, 3,000 in another and an advance of 1,000, the other receives 250 and the
        // main keeps 750.
        Currency ano13;
        for (const Currency& v : principal.rem) ano13 += v;
        for (const auto& [cei, parte] : outras)
            for (const Currency& v : parte.rem) ano13 += v;
        // The totals are copied before the loop because principal loses a part at each turn;
        // dividing what is left would make each later share too small.
        const Currency ad13 = principal.ad13, dec13 = principal.dec13;
        for (auto& [cei, parte] : outras) {
            // With no pay in the year there is nothing to divide by, and the 13th salary stays
            // whole in the main share.
            if (ano13.IsZero()) break;
            Currency daParte;
            for (const Currency& v : parte.rem) daParte += v;
            parte.ad13 = ad13.Prorated(daParte, ano13, 2, RoundingRule::HalfUp);
            parte.dec13 = dec13.Prorated(daParte, ano13, 2, RoundingRule::HalfUp);
            principal.ad13 -= parte.ad13;  // the main taker keeps what the rounding leaves
            principal.dec13 -= parte.dec13;
        }
    }
    // The main share comes first and the others follow in the order of their registration, as the
    // map keeps them.
    std::vector<Parte> partes{principal};
    for (auto& [cei, parte] : outras) partes.push_back(std::move(parte));
    return partes;
}

// What belongs to an employee's year as a whole: declared once, under the main registration.
const std::vector<const TExportaRaisMgr::TCampo*>& CamposDoAno() {
    // Built on the first call. The pointers lead into the static vector returned by
    // CamposColaboradores, which lives as long as the program and is not changed, so they stay
    // valid.
    static const std::vector<const TExportaRaisMgr::TCampo*> campos = [] {
        std::vector<const TExportaRaisMgr::TCampo*> doAno;
        for (const TExportaRaisMgr::TCampo& c : TExportaRaisMgr::CamposColaboradores()) {
            const std::string_view n(c.nome);
            // Whole families are chosen by prefix: overtime months, contribution values and the
            // CNPJs they were paid to. A new employee column with one of these prefixes joins the
            // list by itself and would be cleared in the secondary shares.
            if (n.starts_with("BDHE") || n.starts_with("BDVAL") || n.starts_with("BDCNPJ") || n == "BDAVISOPREV" ||
                n == "BDFERIND" || n == "BDGRATIF" || n == "BDMULFGTS")
                doAno.push_back(&c);
        }
        return doAno;
    }();
    return campos;
}

}  // namespace

// The descriptor is built once, on the first call, and given by reference. The same holds for
// CamposColaboradores, whose elements CamposDoAno points to.
const std::vector<TExportaRaisMgr::TCampo>& TExportaRaisMgr::CamposEmpresas() {
    static const std::vector<TCampo> c = DescritorEmpresas();
    return c;
}

const std::vector<TExportaRaisMgr::TCampo>& TExportaRaisMgr::CamposColaboradores() {
    static const std::vector<TCampo> c = DescritorColaboradores();
    return c;
}

// Starts from empty sets and an empty list of inconsistencies, so the same object can be run
// again. The result is true when at least one employee row was written; inconsistencies do not
// make it false. An exception on the way leaves in the sets what had been written until then.
bool TExportaRaisMgr::CarregarDataSets(const TParametros& p) {
    empresas_ = LinhasVazias(CamposEmpresas());
    colaboradores_ = LinhasVazias(CamposColaboradores());
    inconsistencias_.clear();
    const int ano = p.anoBase;
    // For 2023 this is 202312. Records kept per competence are read as of December even for
    // someone dismissed in March.
    const int dezembro = ano * 100 + 12;
    const TDateTime_VEK inicio = TDateTime_VEK::FromYmd(ano, 1, 1), fim = TDateTime_VEK::FromYmd(ano, 12, 31);

    // Who had a contract in the year: admitted by its end, not dismissed before its start, in an
    // employee's category (contributors are not declared).
    DbParams params;
    // The columns are read further down by position, r[0] to r[28], so a new one belongs at the
    // end. The contract salary, r[27], is the last raise in effect at the dismissal or at the end
    // of the year, and without a raise the starting salary.
    std::string sql =
        "select C.BDCODEMP, C.BDCODCOL, CAD.BDNOMCOL, DOC.BDPISCOL, C.BDDATANASCCOL, C.BDCPFCOL, DOC.BDSERIECTPSCOL, "
        "DOC.BDCTPSCOL, C.BDDATAADMCOL, CALC.BDHORASSEMANAISCOL, CALC.BDTIPOCOL, R.BDDATARESCISAO, P.BDDESCPRES, "
        "P.BDCODMOTESRESC, CAD.BDSEXOCOL, CAD.BDGRAUINSTCOL, FIS.BDCORCOL, FIS.BDDEFFIS, FIS.BDDEFVIS, FIS.BDDEFAUD, "
        "FIS.BDDEFMEN, FIS.BDDEFINT, H.BDCODPAISNAS, ADM.BDTIPOADMCOL, G.BDCATEGORIAESOCIAL, CAT.BDDESCRICAO, S.BDCNPJSINTRAB, "
        "coalesce((select first 1 A.BDSALBASEHAUM from KPX_EMP_THIST_AUM A where A.BDCODEMP = C.BDCODEMP and "
        "A.BDCODCOL = C.BDCODCOL and coalesce(A.BDDATAEFEITOHAUM, A.BDDATAHAUM) <= coalesce(R.BDDATARESCISAO, ?) "
        "order by coalesce(A.BDDATAEFEITOHAUM, A.BDDATAHAUM) desc, A.BDCODHAUM desc), PAR.BDSALINICOL, ADM.BDSALINICOL), "
        "(select first 1 F.BDCODCBO || ' - ' || coalesce(CBO.BDDESCCBO, F.BDDESCTFUC) from KPX_EMP_TCOL_VINCDIA VD "
        "join KPX_FUNCOES_TFUC F on F.BDCODPLAFUC = VD.BDCODPLAFUC and F.BDCODTFUC = VD.BDCODTFUC "
        "left join KPX_BASE_TCBO CBO on CBO.BDCODCBO = F.BDCODCBO where VD.BDCODEMP = C.BDCODEMP and VD.BDCODCOL = C.BDCODCOL "
        "and VD.BDDATACOL <= ? order by VD.BDDATACOL desc) "
        "from KPX_EMP_TCOLCON C";
    // These two serve the subselects of salary and function, which stand in the select list and so
    // come before the placeholders of the joins.
    params.push_back(fim);
    params.push_back(fim);
    sql += Vigente("KPX_EMP_TCOLCON_CAD", "CAD", params, dezembro);
    sql += Vigente("KPX_EMP_TCOLCON_DOCREF", "DOC", params, dezembro);
    sql += Vigente("KPX_EMP_TCOLCON_FIS", "FIS", params, dezembro);
    sql += Vigente("KPXF_EMP_TCOL_CALC", "CALC", params, dezembro);
    sql += Vigente("KPXF_EMP_TCOLCON_FGTSGPS", "G", params, dezembro);
    sql += Vigente("KPX_EMP_TCOL_VINC", "V", params, dezembro);
    sql +=
        " left join KPX_EMP_TRESCISAO R on R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = C.BDCODCOL"
        " left join KPX_BASE_TPREPRESC P on P.BDCODPRES = R.BDCODPRES"
        " left join KPX_EMP_TCOL_HIST H on H.BDCODEMP = C.BDCODEMP and H.BDCODCOL = C.BDCODCOL"
        " left join KPX_EMP_TCOL_ADM ADM on ADM.BDCODEMP = C.BDCODEMP and ADM.BDCODCOL = C.BDCODCOL"
        " left join KPX_EMP_TCOLCON_PARTIDA PAR on PAR.BDCODEMP = C.BDCODEMP and PAR.BDCODCOL = C.BDCODCOL"
        " left join KPX_ESOCIAL_TCATEGORIA CAT on CAT.BDCODIGO = G.BDCATEGORIAESOCIAL"
        " left join KPX_BASE_TSINDTRAB S on S.BDCODSINTRAB = V.BDCODSINTRAB"
        " where C.BDDATAADMCOL <= ? and (R.BDDATARESCISAO is null or R.BDDATARESCISAO >= ?)"
        " and (G.BDCATEGORIAESOCIAL is null or G.BDCATEGORIAESOCIAL between 101 and 199)";
    // The admission is compared with 31 December and the dismissal with 1 January. For 2023
    // someone dismissed on 2 January 2023 is selected, and someone dismissed on 30 December 2022
    // is not.
    params.push_back(fim);
    params.push_back(inicio);
    // An empty list adds no condition, so without chosen companies or employees the selection
    // covers them all.
    if (!p.empresas.empty()) sql += " and C.BDCODEMP in (" + Lista(p.empresas, params) + ")";
    if (!p.colaboradores.empty()) sql += " and C.BDCODCOL in (" + Lista(p.colaboradores, params) + ")";
    sql += " order by C.BDCODEMP, C.BDCODCOL";

    // This one transaction serves every select of the run, those made inside Partes included, and
    // is committed after the last row is built.
    Transaction t(db_.Connection(), DbContext::ReadOptions());
    const DbRows pessoas = t.Query(sql, params);
    std::map<int, DbRow> empresaBase;  // company -> its row, before the registration it is declared under
    for (const DbRow& r : pessoas.rows) {
        const int empresa = r[0].AsInt32();
        if (empresaBase.contains(empresa)) continue;
        // The company's data are those of the latest reference up to December; if there is none,
        // the earliest is used. A company whose first reference is 202405 thus still has a name
        // and address in the RAIS of 2023.
        const DbRows e = t.Query(
            "select E.BDCNPJEMP, ER.BDNOMEMP, ER.BDLOGREMP, ER.BDENDEMP, ER.BDNUMEMP, ER.BDCOMPLEMP, ER.BDBAIEMP, ER.BDCEPEMP, "
            "ER.BDCODCID, CID.BDNOMCID, UF.BDSIGLAUF, ER.BDDDDEMP, ER.BDFONEEMP, ER.BDEMAILEMP, ER.BDCODCNAE, ER.BDCODNATJUR "
            "from TEMPRESAS E left join TEMPRESAS_REF ER on ER.BDCODEMP = E.BDCODEMP and ER.BDREFEMP = coalesce("
            "(select max(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = E.BDCODEMP and X.BDREFEMP <= ?), "
            "(select min(X.BDREFEMP) from TEMPRESAS_REF X where X.BDCODEMP = E.BDCODEMP)) "
            "left join TCIDADE CID on CID.BDCODCID = ER.BDCODCID left join TUF UF on UF.BDCODUF = CID.BDCODUF "
            "where E.BDCODEMP = ?",
            {dezembro, empresa});
        if (e.rows.empty()) {
            inconsistencias_.push_back("Empresa: " + std::to_string(empresa) + ": não cadastrada; seus colaboradores não foram declarados.");
            // The empty row marks the company as already looked for: it is reported once, and the
            // loop over the employees passes over its people.
            empresaBase[empresa] = {};
            continue;
        }
        const DbRow& x = e.rows[0];
        const std::string nome = x[1].AsString();
        if (OnProgresso) OnProgresso("Empresa: " + std::to_string(empresa) + " - " + nome);
        const std::string cnpj = Documento(x[0], MaskCnpj, 14);
        if (cnpj.empty()) inconsistencias_.push_back("Empresa: " + std::to_string(empresa) + " - " + nome + ": CNPJ não informado.");
        // This row is only a template. It is kept in empresaBase and written at the end, once for
        // each registration.
        Linha l(empresas_);
        l("BDCODEMP", empresa)("BDNOMEMP", nome)("BDCNPJEMP", cnpj)("BDCEIVINC", "")("BDLOGRAD", x[2])("BDENDEMP", x[3]);
        l("BDNUMEMP", x[4])("BDCOMPLEMP", x[5])("BDBAIEMP", x[6])("BDCEPEMP", x[7])("BDCODCID", x[8])("BDNOMCID", x[9]);
        l("BDSIGLAUF", x[10])("BDDDDEMP", x[11])("BDFONEEMP", x[12])("BDEMAILEMP", x[13]);
        // A null code stays null; otherwise it is turned into text, as the field is a text one.
        l("BDCODCNAE", x[14].IsNull() ? DbValue() : DbValue(x[14].AsString()))("BDCODNATJUR", x[15]);
        l("BDSINDICALIZADA", false);
        // The employer's own union contribution: the patronal GRCS issued for the year, not left
        // below the minimum, with its union's CNPJ.
        const DbRows patronal = t.Query(
            "select coalesce(sum(G.BDVALOR), 0), max(S.BDCNPJSINPAT) from TDARFPADRAO G left join KPXF_BASE_TSINDPAT S on "
            "cast(S.BDCODSINPAT as varchar(40)) = G.BDCHAVEGUIA where G.BDCODEMP = ? and G.BDTIPOGUIA = ? and "
            "G.BDREFERENCIA between ? and ? and G.BDABAIXOMINIMO = 'FALSE'",
            {empresa, kGRCSPatronal, ano * 100 + 1, ano * 100 + 12});
        // A sum without a group by returns one row even when no guide matches, so the first row is
        // there and its value is then zero.
        const Currency contribuicao = patronal.rows.at(0)[0].AsCurrency();
        l("BDVALCSIND", contribuicao);
        if (!contribuicao.IsZero()) l("BDCNPJCSIND", Documento(patronal.rows[0][1], MaskCnpj, 14));
        empresaBase[empresa] = l.Row();
    }
    // Per company and registration declared under: the employees and the registration's name.
    std::map<std::pair<int, std::string>, std::pair<int, std::string>> declaradas;
    // Set when an employee of the company paid a union membership fee. Looking up a company that
    // was not set gives false.
    std::map<int, bool> sindicalizada;

    for (const DbRow& r : pessoas.rows) {
        const int empresa = r[0].AsInt32(), col = r[1].AsInt32();
        // The first loop went over the same rows, so the company is in the map, if only with an
        // empty row.
        const auto pe = empresaBase.find(empresa);
        if (pe->second.empty()) continue;  // told above
        const std::string nome = r[2].AsString();
        const std::string quem = "Colaborador: " + std::to_string(col) + " - " + nome;
        if (OnProgresso) OnProgresso(quem);
        const std::string pis = Pis(r[3].AsString());
        const std::string cpf = Documento(r[5], MaskCpf, 11);
        // A missing PIS or CPF is only reported; the employee is declared all the same.
        if (pis.empty()) inconsistencias_.push_back(quem + ": PIS/Pasep/NIT não informado.");
        if (cpf.empty()) inconsistencias_.push_back(quem + ": CPF não informado.");

        // The remuneration of each month: the payrolls stored and the sheet rows kept by hand.
        std::array<Currency, 12> rem{}, he{};
        Currency ad13, dec13, aviso, ferInd, gratif, multa, sindical, assistencial, confederativa, mensalidade;
        for (const DbRow& m : t.Query("select BDREF, coalesce(BDBASEFN, 0), coalesce(BDBASE13, 0), coalesce(BDBASEA13, 0), "
                                      "coalesce(BDBASEC13, 0), coalesce(BDAVPREV, 0), coalesce(BDFERIND, 0), coalesce(BDGRATIF, 0), "
                                      "coalesce(BDMULTA, 0), coalesce(BDSINDICAL, 0), coalesce(BDASSISTENCIAL, 0), "
                                      "coalesce(BDCONFEDERATIVA, 0), coalesce(BDMENSALIDADE, 0) from SP_VAL_RAIS_FF(?, ?, ?)",
                                      {empresa, col, ano})
                                  .rows) {
            // The last two digits of the reference are the month. An amount outside 1 to 12 has no
            // place among the monthly fields, but the other columns of that row still enter the
            // totals of the year.
            const int mes = m[0].AsInt32() % 100;
            if (mes >= 1 && mes <= 12) rem[static_cast<size_t>(mes - 1)] += m[1].AsCurrency();
            // The second part of the 13th salary adds two columns of the procedure, while the
            // advance is kept apart in ad13, because the two go to separate fields.
            dec13 += m[2].AsCurrency() + m[4].AsCurrency();
            ad13 += m[3].AsCurrency();
            aviso += m[5].AsCurrency();
            ferInd += m[6].AsCurrency();
            gratif += m[7].AsCurrency();
            multa += m[8].AsCurrency();
            sindical += m[9].AsCurrency();
            assistencial += m[10].AsCurrency();
            confederativa += m[11].AsCurrency();
            mensalidade += m[12].AsCurrency();
        }
        // Overtime: the hours of the overtime pay items of each month.
        for (const DbRow& h : t.Query("select H.BDREF, sum(H.BDHE) from SP_VAL_HE_RAIS_FF(?, ?, ?) H "
                                      "join KPX_BASE_TVERBAS VER on VER.BDCODVER = H.BDCODVER "
                                      "where VER.BDCLAVER like '0.006.0%' group by H.BDREF",
                                      {empresa, col, ano})
                                  .rows) {
            const int mes = h[0].AsInt32() % 100;
            // The sum is null when the group has no hours recorded, and such a month keeps its
            // zero.
            if (mes >= 1 && mes <= 12 && !h[1].IsNull()) he[static_cast<size_t>(mes - 1)] += h[1].AsCurrency();
        }
        // The first three leaves of the year, cut to it.
        const DbRows afastamentos = t.Query(
            "select first 3 S.BDDATAINISIT, S.BDDATAFIMSIT, coalesce(T.BDCODMOTESSIT, S.BDCODSIT) from KPX_EMP_TSITCOL S "
            "left join KPX_BASE_TPREPSIT T on T.BDCODSIT = S.BDCODSIT where S.BDCODEMP = ? and S.BDCODCOL = ? and "
            "S.BDDATAINISIT <= ? and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?) order by S.BDDATAINISIT",
            {empresa, col, fim, inicio});

        // Like the company's, this row is a template: what is the same under each registration is
        // set here, and a copy of it receives the rest.
        Linha l(colaboradores_);
        l("BDCODEMP", empresa)("BDNOMEMP", pe->second[static_cast<size_t>(empresas_.IndexOf("BDNOMEMP"))]);
        l("BDCODCOL", col)("BDNOMCOL", nome)("BDPISCOL", pis)("BDNASCCOL", r[4])("BDCPFCOL", cpf);
        l("BDSERIECTPSCOL", r[6])("BDCTPSCOL", r[7])("BDDATAADM", r[8])("BDSALCONTR", r[27]);
        l("BDHORASEM", r[9])("BDALVARACOL", false)("BDTIPOCOL", Texto(kTipoSalario, r[10]));
        // A dismissal after the year is treated as none. For 2023, someone dismissed on 10
        // February 2024 has no dismissal fields and his year ends on 31 December.
        const bool demitido = !r[11].IsNull() && r[11].AsDate() <= fim;
        if (demitido) {
            l("BDDATARESC", r[11])("BDCAUDEM", r[12]);
            l("BDCODMRAIS2", r[13].IsNull() ? DbValue() : DbValue(std::to_string(r[13].AsInt32()) + " - " + r[12].AsString()));
        }
        for (size_t i = 0; i < afastamentos.rows.size(); ++i) {
            const DbRow& a = afastamentos.rows[i];
            // A leave from 20 December 2022 to 15 January 2023 is declared in 2023 as 1 to 15
            // January, and one still open ends on 31 December.
            const TDateTime_VEK de = std::max(a[0].AsDate(), inicio);
            const TDateTime_VEK ate = a[1].IsNull() ? fim : std::min(a[1].AsDate(), fim);
            // Gives the endings 01 to 03 of the field names; the limit of three rows in the select
            // is what keeps the names within the declared ones.
            const std::string n = "0" + std::to_string(i + 1);
            l("BDINIAFA" + n, de)("BDFIMAFA" + n, ate)("BDMOTAFA" + n, a[2]);
            l("BDQTDDIASAFA" + n, TDateTime_VEK::DaysBetween_VEK(de, ate, true));
        }
        for (size_t m = 0; m < 12; ++m) l("BDHE" + Mes(m), he[m]);
        l("BDAVISOPREV", aviso)("BDFERIND", ferInd)("BDGRATIF", gratif)("BDMULFGTS", multa);
        const std::string cnpjSindicato = Documento(r[26], MaskCnpj, 14);
        // Fills a value and its CNPJ from the common ending of the two field names. The CNPJ is
        // set only beside an amount that is not zero, and the same union, the one of the
        // employee's link in December, serves the four contributions.
        const auto contribuicao = [&](const char* sufixo, Currency valor) {
            l(std::string("BDVAL") + sufixo, valor);
            if (!valor.IsZero()) l(std::string("BDCNPJ") + sufixo, cnpjSindicato);
        };
        contribuicao("CSIND", sindical);
        contribuicao("CASSO1", mensalidade);
        contribuicao("CCONF", confederativa);
        contribuicao("CASSI", assistencial);
        // Membership is not read from a record: it is taken from a membership fee having been paid
        // in the year.
        const bool sindicalizado = !mensalidade.IsZero();
        l("BDSINDICALIZADO", sindicalizado);
        if (sindicalizado) sindicalizada[empresa] = true;
        // A country of birth that was not recorded counts as Brazil.
        l("BDNACIONALIDADE", r[22].IsNull() || r[22].AsInt32() == kBrasil ? "Brasileira" : "Estrangeira");
        l("BDRACACOR", Texto(kRacaCor, r[16], "Não informado"))("BDSEXO", Texto(kSexo, r[14], "Não informado"));
        l("BDGRAUINSTR", Texto(kGrauInstrucao, r[15]));
        l("BDTIPOADMCOL", r[23].IsNull() ? "" : r[23].AsInt32() == 7 ? "Transferência entre empresas do grupo" : "Admissão");
        l("BDCBO", r[28]);
        std::string deficiencias;
        // The numbers are positions in the main select, so they must move together with its
        // columns. Physical and visual flags give "Física, Visual", and with no flag set the field
        // becomes "Não".
        for (const auto& [coluna, tipo] : {std::pair{17, "Física"}, {18, "Visual"}, {19, "Auditiva"}, {20, "Mental"}, {21, "Intelectual"}})
            if (r[static_cast<size_t>(coluna)].AsString() == "TRUE") deficiencias += (deficiencias.empty() ? "" : ", ") + std::string(tipo);
        l("BDDEFICIENTE", deficiencias.empty() ? "Não" : deficiencias);
        l("BDVINCCOL", r[24].IsNull() ? DbValue() : DbValue(std::to_string(r[24].AsInt32()) + " - " + r[25].AsString()));
        Parte doAno;
        doAno.rem = rem;
        doAno.ad13 = ad13;
        doAno.dec13 = dec13;
        // For someone dismissed, the main taker is the one he was allocated to on leaving, not on
        // 31 December.
        const TDateTime_VEK fimAno = demitido ? r[11].AsDate() : fim;
        for (const Parte& parte : Partes(t, p.cei, empresa, col, fimAno, ano, doAno, inconsistencias_)) {
            // A new copy of the template for each share, so that what one share sets or clears
            // does not pass to the next.
            Linha x(colaboradores_, l.Row());
            x("BDCEIVINC", parte.cei)("BDAD13", parte.ad13)("BD13SAL", parte.dec13);
            for (size_t m = 0; m < 12; ++m) x("BDREM" + Mes(m), parte.rem[m]);
            // These fields belong to the whole year, and repeating them in each row would multiply
            // them in the totals. Currency becomes zero and the other kinds a default value.
            if (!parte.principal)
                for (const TExportaRaisMgr::TCampo* c : CamposDoAno())
                    x(c->nome, c->tipo == K::Currency ? DbValue(Currency()) : DbValue());
            x.Grava();
            // Each row written adds one employee to its company and registration. A share without
            // a name does not erase a name already kept.
            auto& declarada = declaradas[{empresa, parte.cei}];
            ++declarada.first;
            if (!parte.nome.empty()) declarada.second = parte.nome;
        }
    }
    // The map puts the rows in order of company and then registration, the empty one first. A
    // company appears only if an employee row was written for it, and its template is then sure to
    // exist.
    for (const auto& [chave, declarada] : declaradas) {
        Linha e(empresas_, empresaBase.at(chave.first));
        e("BDCEIVINC", chave.second)("bdNOMECEI", declarada.second)("bdqtdvinc", declarada.first);
        // Membership is known per company, so each of its registrations carries the same flag.
        e("BDSINDICALIZADA", sindicalizada[chave.first]);
        e.Grava();
    }
    t.Commit();
    return !colaboradores_.rows.empty();
}

}  // namespace pm
