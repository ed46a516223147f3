/*
 * Gathers what one company calculated for a self-employed contributor in one competence and writes
 * it as the worker and statement parts of the eSocial remuneration event. The unit is the CPF, not
 * the contributor code: services held under several codes of the same CPF are read together and
 * declared once, under the lowest code. Le fills the object and the two Escreve methods only read
 * it, so nothing is queried while the XML is built. Each service becomes a statement of its own,
 * and GravaIdDemonstrativos stores the same identifiers on the calculated services, which ties a
 * stored service to its statement.
 */
#include "platform/vekcontrols2/TServicosAutonomoESocial.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"
#include "platform/vekcontrols2/ValoresLidos.h"

namespace pm {
namespace {

// The codes of the contributor T's CPF (O), T itself when he has none.
constexpr const char* kMesmoCpf =
    "(O.BDCODTER = T.BDCODTER or (O.BDCPFCNPJTER = T.BDCPFCNPJTER and trim(T.BDCPFCNPJTER) <> ''))";

}  // namespace

// Contributor 12, service 3 gives "RPA12-3". The hyphen keeps the pairs apart: without it 12 and 3
// would collide with 1 and 23.
std::string TServicosAutonomoESocial::IdDemonstrativo(int terceiro, int servico) {
    return fmt::format("RPA{}-{}", terceiro, servico);
}

// The lowest code sharing the CPF, so whichever code the caller holds leads to the same
// declaration: with codes 12 and 40 on one CPF, both give 12. min() over no rows yields a null,
// which is the case of a blank CPF or an unknown code, and the code then stands for itself.
int TServicosAutonomoESocial::Titular(Transaction& t, int terceiro) {
    const DbRows r = t.Query("select min(O.BDCODTER) from TTERCEIROS T join TTERCEIROS O on O.BDCPFCNPJTER = T.BDCPFCNPJTER "
                             "where T.BDCODTER = ? and T.BDCPFCNPJTER is not null and trim(T.BDCPFCNPJTER) <> ''",
                             {terceiro});
    return r.rows.empty() || r.rows.front()[0].IsNull() ? terceiro : r.rows.front()[0].AsInt32();
}

// Returns nothing when the CPF has no service at this company in the competence, and throws when
// the contributor is not registered. The company's own record is read only after services are
// found.
std::optional<TServicosAutonomoESocial> TServicosAutonomoESocial::Le(Transaction& t, int empresa, int terceiro,
                                                                     int competencia) {
    const int titular = Titular(t, terceiro);
    const DbRows cadastro =
        t.Query("select T.BDCPFCNPJTER, T.BDNOMTER, T.BDDATANASCTER from TTERCEIROS T where T.BDCODTER = ?", {titular});
    if (cadastro.rows.empty()) throw Error(fmt::format("o autônomo {} não está cadastrado", terceiro));
    // the services of every code of the CPF (only this code when it has no CPF)
    const std::string doCpf = std::string("C.BDCODTER in (select O.BDCODTER from TTERCEIROS T join TTERCEIROS O on ") +
                              kMesmoCpf + " where T.BDCODTER = ?) and C.BDREFINSSSERV = ?";
    // The left joins keep a service that has no cost centre or no registered category; inner joins
    // would drop its pay from the declaration.
    const DbRows servicos = t.Query(
        "select C.BDCODTER, C.BDCODSERV, C.BDBASEINSS, C.BDTETOINSS, L.BDCODLOTACAO, V.BDCATEGORIAESOCIAL, V.BDCBO, "
        "C.BDDATASERV, C.BDHORASERV from KPXF_BASE_CALC_TERC C left join KPX_BASE_TSERVTERC S on S.BDCODEMP = C.BDCODEMP "
        "and S.BDCODTER = C.BDCODTER and S.BDCODSERV = C.BDCODSERV left join KPX_BASE_TCUSTOM L on L.BDCODCENTRO = "
        "S.BDCODCENTRO and L.BDCODTPCC = S.BDCODTPCC left join KPX_BASE_TTERC_VINC V on V.BDCODTER = C.BDCODTER "
        "where C.BDCODEMP = ? and " + doCpf + " order by C.BDDATASERV, C.BDHORASERV, C.BDCODTER, C.BDCODSERV",
        {empresa, titular, competencia});
    if (servicos.rows.empty()) return std::nullopt;

    TServicosAutonomoESocial r;
    r.empresa = empresa;
    // The lowest code, which may differ from the one asked for; each service keeps the code it was
    // calculated under.
    r.terceiro = titular;
    r.competencia = competencia;
    const DbRow& c = cadastro.rows.front();
    r.cpf = OnlyDigits(TextoLido(c[0]));
    r.nome = TextoLido(c[1]);
    if (!c[2].IsNull()) r.nascimento = c[2].AsDate();
    // An accepted S-2300 under any code of the CPF at this company counts. When there is one, the
    // writers leave out the name, birth date and CBO.
    r.inicioAceito =
        !t.Query(std::string("select first 1 1 from KPX_ESOCIAL_TARQUIVO A join TTERCEIROS T on T.BDCODTER = ? join "
                             "TTERCEIROS O on ") +
                     kMesmoCpf + " where A.BDCODEMP = ? and A.BDCODTER = O.BDCODTER and A.BDCODTIPO = ? and A.BDSTATUS = ?",
                 {titular, empresa, kEvtS2300, kStatusEvtAceito})
             .rows.empty();
    const DbRows emp = t.Query("select BDCNPJEMP, BDCODLOTACAO from TEMPRESAS where BDCODEMP = ?", {empresa});
    if (emp.rows.empty()) throw Error(fmt::format("a empresa {} não existe", empresa));
    r.cnpjEstabelecimento = OnlyDigits(TextoLido(emp.rows.front()[0]));
    const std::string lotacaoEmpresa = TextoLido(emp.rows.front()[1]);

    // The order in which the engine counts the services of a month: date, hour, company, service.
    using Ordem = std::tuple<int, std::string, int, int>;
    // Tuples compare field by field, so the date as yyyymmdd decides first and the hour next. With
    // both equal, company 1 comes before company 2, whatever their service numbers.
    const auto ordem = [](const DbValue& data, const DbValue& hora, int emp, int servico) {
        return Ordem{data.AsDate().GetParseToInt(FmtYearMonthDay), TextoLido(hora), emp, servico};
    };
    std::vector<std::pair<int, Ordem>> aqui;  // code and order of each service declared here
    // Distinct codes having services here, so that the declared links are queried once for each
    // code.
    std::vector<int> codigos;
    for (const DbRow& s : servicos.rows) {
        Servico servico;
        servico.terceiro = s[0].AsInt32();
        servico.codigo = s[1].AsInt32();
        servico.idDemonstrativo = IdDemonstrativo(servico.terceiro, servico.codigo);
        servico.baseInss = s[2].AsCurrency();
        servico.tetoInss = !s[3].IsNull() && s[3].AsFlag();
        // the lotação of the service's cost centre, else the company's
        servico.codLotacao = TextoLido(s[4]).empty() ? lotacaoEmpresa : TextoLido(s[4]);
        servico.categoria = s[5].IsNull() ? 0 : s[5].AsInt32();
        servico.cbo = OnlyDigits(TextoLido(s[6]));
        aqui.emplace_back(servico.terceiro, ordem(s[7], s[8], empresa, servico.codigo));
        if (std::find(codigos.begin(), codigos.end(), servico.terceiro) == codigos.end()) codigos.push_back(servico.terceiro);
        // only the pay items that are rubricas (level 5 of the chart), and only what has a value
        for (const DbRow& v : t.Query("select V.BDCODVER, V.BDREFERENCIA, V.BDVALOR from KPXF_BASE_CALC_TERC_VERBAS V join "
                                      "KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER where V.BDCODEMP = ? and V.BDCODTER = ? "
                                      "and V.BDCODSERV = ? and char_length(B.BDCLAVER) = 13 and V.BDVALOR > 0 "
                                      "order by V.BDCODVER",
                                      {empresa, servico.terceiro, servico.codigo})
                                  .rows)
            servico.itens.push_back({v[0].AsInt32(), v[1].AsCurrency(), v[2].AsCurrency()});
        r.servicos.push_back(std::move(servico));
    }

    // Adds a link to the result, summing the amounts of the same payer and category; links with no
    // positive amount are dropped. An 11-digit registration is a CPF (type 2), anything else is
    // taken as a CNPJ (type 1), so the number must already be reduced to digits.
    const auto acrescenta = [&r](OutroVinculo o) {
        if (o.remuneracao.Sign() <= 0) return;
        o.tpInsc = o.nrInsc.size() == 11 ? 2 : 1;
        for (OutroVinculo& j : r.outrosVinculos)
            if (j.nrInsc == o.nrInsc && j.categoria == o.categoria) {
                j.remuneracao += o.remuneracao;
                return;
            }
        r.outrosVinculos.push_back(std::move(o));
    };
    // The links each code declared: the same payer told on two codes is one remuneration.
    std::vector<OutroVinculo> declarados;
    for (int codigo : codigos)
        for (const DbRow& v : t.Query("select MV.BDCATEGORIAESOCIAL, MV.BDBASEINSSNTER, E.BDCNPJEMP, MV.BDCNPJRESP from "
                                      "SP_KPXF_BASE_TTERC_MVINC_CALC(?, ?, ?) MV left join TEMPRESAS E on E.BDCODEMP = "
                                      "MV.BDCODEMPVINC",
                                      {empresa, codigo, competencia})
                                  .rows) {
            OutroVinculo o;
            o.categoria = v[0].IsNull() ? 0 : v[0].AsInt32();
            o.remuneracao = v[1].AsCurrency();
            // The CNPJ of the linked company when it is one of the registered companies, else the
            // one typed with the link.
            o.nrInsc = OnlyDigits(TextoLido(v[2]).empty() ? TextoLido(v[3]) : TextoLido(v[2]));
            const auto igual = std::find_if(declarados.begin(), declarados.end(), [&](const OutroVinculo& d) {
                return d.nrInsc == o.nrInsc && d.categoria == o.categoria;
            });
            // The larger amount wins instead of the sum: a payer declared with 1000 on code 12 and
            // 1200 on code 40 counts as 1200.
            if (igual == declarados.end()) declarados.push_back(std::move(o));
            else igual->remuneracao = std::max(igual->remuneracao, o.remuneracao);
        }
    // Added only once all codes are read, because acrescenta sums: passing the rows straight to it
    // would turn the 1000 and 1200 above into 2200.
    for (OutroVinculo& o : declarados) acrescenta(std::move(o));
    // The CPF's services at the other companies that the engine counted here: those of another code
    // always, those of the same code when earlier than one of its services here.
    for (const DbRow& v : t.Query("select C.BDCODTER, C.BDDATASERV, C.BDHORASERV, C.BDCODEMP, C.BDCODSERV, C.BDBASEINSS, "
                                  "E.BDCNPJEMP, V.BDCATEGORIAESOCIAL from KPXF_BASE_CALC_TERC C join TEMPRESAS E on "
                                  "E.BDCODEMP = C.BDCODEMP left join KPX_BASE_TTERC_VINC V on V.BDCODTER = C.BDCODTER "
                                  "where C.BDCODEMP <> ? and " + doCpf,
                                  {empresa, titular, competencia})
                              .rows) {
        const int codigo = v[0].AsInt32();
        const Ordem dela = ordem(v[1], v[2], v[3].AsInt32(), v[4].AsInt32());
        // If code 12 alone has services here, on the 10th and the 20th, its service elsewhere on
        // the 15th counts, being earlier than the 20th, and one on the 25th does not. A service of
        // code 40 on the 25th counts, since its code differs.
        const bool contada = std::any_of(aqui.begin(), aqui.end(), [&](const auto& s) {
            return s.first != codigo || dela < s.second;
        });
        if (!contada) continue;
        OutroVinculo o;
        o.categoria = v[7].IsNull() ? 0 : v[7].AsInt32();
        o.remuneracao = v[5].AsCurrency();
        o.nrInsc = OnlyDigits(TextoLido(v[6]));
        // Summed with a declared link of the same payer and category, if there is one.
        acrescenta(std::move(o));
    }
    return r;
}

// Writes the CPF, then the other links if any, then the personal data if still needed; the layout
// fixes this sequence.
void TServicosAutonomoESocial::EscreveTrabalhador(TEventoXml::No& ideTrabalhador) const {
    ideTrabalhador.Texto("cpfTrab", cpf);
    if (!outrosVinculos.empty()) {
        Currency base;
        // One service at the ceiling is enough to set it, but a zero total base takes precedence:
        // bases 0 and 0 give 3 even with the flag, 800 and 0 give 2 with it and 1 without.
        bool teto = false;
        for (const Servico& s : servicos) {
            base += s.baseInss;
            teto = teto || s.tetoInss;
        }
        // 3: the other links already reached the ceiling; 2: this source withheld on what was left
        // of it; 1: on its whole remuneration
        const int indMV = base.IsZero() ? 3 : teto ? 2 : 1;
        TEventoXml::No mv = ideTrabalhador.Grupo("infoMV");
        mv.Inteiro("indMV", indMV);
        for (const OutroVinculo& o : outrosVinculos)
            mv.Grupo("remunOutrEmpr")
                .Inteiro("tpInsc", o.tpInsc)
                .Texto("nrInsc", o.nrInsc)
                .Inteiro("codCateg", o.categoria)
                .Valor("vlrRemunOE", o.remuneracao);
    }
    if (!inicioAceito) ideTrabalhador.Grupo("infoComplem").Texto("nmTrab", nome).Data("dtNascto", nascimento);
}

// Writes one dmDev for each service, in the order Le read them. The category and lotação belong to
// the service, so two services of one contributor may differ in both.
void TServicosAutonomoESocial::EscreveDemonstrativos(TEventoXml::No& evento) const {
    for (const Servico& s : servicos) {
        TEventoXml::No dmDev = evento.Grupo("dmDev");
        dmDev.Texto("ideDmDev", s.idDemonstrativo).Inteiro("codCateg", s.categoria);
        TEventoXml::No estab = dmDev.Grupo("infoPerApur").Grupo("ideEstabLot");
        estab.Inteiro("tpInsc", 1).Texto("nrInsc", cnpjEstabelecimento).Texto("codLotacao", s.codLotacao);
        TEventoXml::No remun = estab.Grupo("remunPerApur");
        TRemuneracaoESocial::EscreveItens(remun, "itensRemun", s.itens);
        // Follows the same condition as the name and birth date in EscreveTrabalhador, so the two
        // methods must be used on the same object.
        if (!inicioAceito) dmDev.Grupo("infoComplCont").Texto("codCBO", s.cbo);
    }
}

// Runs in the caller's transaction and does not commit. The key uses the service's own code, not
// the lowest one of the CPF, or services calculated under the other codes would not be matched.
void TServicosAutonomoESocial::GravaIdDemonstrativos(Transaction& t) const {
    for (const Servico& s : servicos)
        t.Execute("update KPXF_BASE_CALC_TERC set BDIDDEMONSTRATIVO = ? where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                  {s.idDemonstrativo, empresa, s.terceiro, s.codigo});
}

}  // namespace pm
