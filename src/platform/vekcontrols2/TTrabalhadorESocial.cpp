#include "platform/vekcontrols2/TTrabalhadorESocial.h"

#include <array>

#include <fmt/format.h>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/ValorPorCompetencia.h"

namespace pm {
namespace {

std::optional<int64_t> Codigo(const DbValue& v) { return v.IsNull() ? std::nullopt : std::optional<int64_t>(v.AsInt64()); }
const char* SimNao(const DbValue& flag) { return !flag.IsNull() && flag.AsString() == "TRUE" ? "S" : "N"; }
TDateTime_VEK Data(const DbValue& v) { return v.IsNull() ? TDateTime_VEK() : v.AsDate(); }

constexpr std::array<const char*, 6> kDeficiencias{"defFisica", "defVisual", "defAuditiva", "defMental", "defIntelectual",
                                                   "reabReadap"};

}  // namespace

TTrabalhadorESocial TTrabalhadorESocial::Le(Transaction& t, int empresa, int colaborador, int competencia) {
    const DbRows colcon = t.Query(
        "select C.BDCPFCOL, C.BDDATANASCCOL, H.BDCODPAISNAS, H.BDCODPAIS from KPX_EMP_TCOLCON C left join "
        "KPX_EMP_TCOL_HIST H on H.BDCODEMP = C.BDCODEMP and H.BDCODCOL = C.BDCODCOL where C.BDCODEMP = ? and C.BDCODCOL = ?",
        {empresa, colaborador});
    if (colcon.rows.empty()) throw Error(fmt::format("o colaborador {} da empresa {} não existe", colaborador, empresa));
    const DbRow& c = colcon.rows.front();
    const auto vigente = [&](const char* coluna, const char* tabela) {
        return ValorPorCompetencia(t, coluna, tabela, empresa, colaborador, competencia);
    };
    TTrabalhadorESocial w;
    w.cpf = c[0].IsNull() ? std::string() : OnlyDigits(c[0].AsString());
    w.nascimento_ = c[1];
    w.paisNascimento_ = c[2];
    w.nacionalidade_ = c[3];
    w.nome_ = vigente("BDNOMCOL", "KPX_EMP_TCOLCON_CAD");
    w.sexo_ = vigente("BDSEXOCOL", "KPX_EMP_TCOLCON_CAD");
    w.estadoCivil_ = vigente("BDESTCIVCOL", "KPX_EMP_TCOLCON_CAD");
    w.instrucao_ = vigente("BDGRAUINSTCOL", "KPX_EMP_TCOLCON_CAD");
    w.raca_ = vigente("BDCORCOL", "KPX_EMP_TCOLCON_FIS");
    w.nomeSocial_ = vigente("BDNMSOCIAL", "KPX_EMP_TCOLCON_FIS");
    for (const char* coluna : {"BDDEFFIS", "BDDEFVIS", "BDDEFAUD", "BDDEFMEN", "BDDEFINT", "BDREAB"})
        w.deficiencias_.push_back(vigente(coluna, "KPX_EMP_TCOLCON_FIS"));
    for (const DbRow& d : t.Query(
             "select T.BDCODESOCIAL, D.BDNOMEDPN, D.BDDATANASCDPN, D.BDCPFDPN, D.BDDEPIRDPN, D.BDSALFAMDPN, D.BDINVALIDODPN "
             "from KPX_EMP_TDEP_REF D left join KPX_TTIPO_DEP_ESOCIAL T on T.BDCODTIPODEP = D.BDPARENESCODPN where "
             "D.BDCODEMP = ? and D.BDCODCOL = ? and D.BDREFDPN = (select max(X.BDREFDPN) from KPX_EMP_TDEP_REF X where "
             "X.BDCODEMP = D.BDCODEMP and X.BDCODCOL = D.BDCODCOL and X.BDCODDPN = D.BDCODDPN) order by D.BDCODDPN",
             {empresa, colaborador})
                              .rows)
        w.dependentes_.push_back({d[0], d[1], d[2], d[3], d[4], d[5], d[6]});
    return w;
}

void TTrabalhadorESocial::Escreve(TEventoXml::No& g, bool comCpf, bool comNascimento) const {
    if (comCpf) g.Texto("cpfTrab", cpf);
    g.Texto("nmTrab", nome_)
        .Texto("sexo", sexo_.IsNull() || sexo_.AsInt32() < 0 ? "" : sexo_.AsInt32() == 0 ? "F" : "M")
        .Inteiro("racaCor", raca_)
        .Inteiro("estCiv", estadoCivil_)
        .Codigo("grauInstr", Codigo(instrucao_), 2)
        .Texto("nmSoc", nomeSocial_);
    if (comNascimento)
        g.Grupo("nascimento")
            .Data("dtNascto", Data(nascimento_))
            .Codigo("paisNascto", Codigo(paisNascimento_), 3)
            .Codigo("paisNac", Codigo(nacionalidade_), 3);
    else
        g.Codigo("paisNac", Codigo(nacionalidade_), 3);
    // Declared when the record says something of them.
    bool alguma = false;
    for (const DbValue& v : deficiencias_) alguma = alguma || (!v.IsNull() && v.AsString() == "TRUE");
    if (alguma) {
        TEventoXml::No def = g.Grupo("infoDeficiencia");
        for (size_t i = 0; i < kDeficiencias.size(); ++i) def.Texto(kDeficiencias[i], SimNao(deficiencias_[i]));
    }
    for (const Dependente& d : dependentes_)
        g.Grupo("dependente")
            .Codigo("tpDep", Codigo(d.tipo), 2)
            .Texto("nmDep", d.nome)
            .Data("dtNascto", Data(d.nascimento))
            .Texto("cpfDep", d.cpf.IsNull() ? std::string() : OnlyDigits(d.cpf.AsString()))
            .Texto("depIRRF", SimNao(d.irrf))
            .Texto("depSF", SimNao(d.salarioFamilia))
            .Texto("incTrab", SimNao(d.invalido));
}

}  // namespace pm
