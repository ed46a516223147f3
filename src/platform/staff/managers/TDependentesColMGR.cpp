/*
 * Selects the dependants of one employee or of a whole company and counts those that qualify at a
 * date. Both selections share one statement and differ in its where clause; one of them has to run
 * before rows are read. The count itself works on a plain vector, so a caller holding a list of
 * dependants can use it without a query.
 */
#include "platform/staff/managers/TDependentesColMGR.h"

#include "platform/staff/contract/RowInForce.h"

namespace pm {

void TDependentesColMGR::SelectCalculo_Ind(int empresa, int colaborador, int competencia) {
    // The competence goes first because the placeholder of RowInForce stands in the join, ahead of
    // those in the where clause.
    Seleciona(" where D.BDCODEMP = ? and D.BDCODCOL = ?", {CompetenciaDeBusca(competencia), empresa, colaborador});
}

void TDependentesColMGR::SelectCalculo_Empresa(int empresa, int competencia) {
    Seleciona(" where D.BDCODEMP = ?", {CompetenciaDeBusca(competencia), empresa});
}

// chave must be a complete where clause, since the order by follows it directly. The join to
// KPX_EMP_TDEP_REF is an inner one, so a dependant with no data in force is left out.
void TDependentesColMGR::Seleciona(const char* chave, const DbParams& params) {
    CommandText("select D.BDCODEMP, D.BDCODCOL, D.BDCODDPN, D.BDDATAENTREDPN, R.BDREFDPN, R.BDNOMEDPN, "
                "R.BDCPFDPN, R.BDDATANASCDPN, R.BDPARENESCODPN, R.BDDEPIRDPN, R.BDSALFAMDPN, R.BDINVALIDODPN "
                "from KPX_EMP_TDEP D "
                "join KPX_EMP_TDEP_REF R on R.BDCODEMP = D.BDCODEMP and R.BDCODCOL = D.BDCODCOL and "
                "R.BDCODDPN = D.BDCODDPN and " +
                    RowInForce("KPX_EMP_TDEP_REF", "R", {"BDCODEMP", "BDCODCOL", "BDCODDPN"}, "BDREFDPN") + chave +
                    " order by D.BDCODCOL, D.BDCODDPN",
                CommandMode::Open, params);
}

TDependente TDependentesColMGR::GetDependente() const {
    TDependente dependente;
    dependente.codigo = FN("BDCODDPN").AsInteger();
    dependente.nome = FN("BDNOMEDPN").AsString();
    dependente.dataNascimento = FN("BDDATANASCDPN").AsDate();
    dependente.dataEntrada = FN("BDDATAENTREDPN").AsDate();
    dependente.irrf = FN("BDDEPIRDPN").AsFlag();
    dependente.salarioFamilia = FN("BDSALFAMDPN").AsFlag();
    dependente.invalido = FN("BDINVALIDODPN").AsFlag();
    return dependente;
}

// Walks the whole selection and goes back to its first row, so a caller in the middle of its own
// loop loses its place.
std::vector<TDependente> TDependentesColMGR::GetDependentes() {
    std::vector<TDependente> dependentes;
    for (First(); !Eof(); Next()) dependentes.push_back(GetDependente());
    First();
    return dependentes;
}

TNroDependentes TDependentesColMGR::NroDep(const TDateTime_VEK& data) { return Conta(GetDependentes(), data); }

// The two tests are independent: with three dependants, two passing the first and one of these
// also the second, the result is irrf 2 and salarioFamilia 1.
TNroDependentes TDependentesColMGR::Conta(const std::vector<TDependente>& dependentes, const TDateTime_VEK& data) {
    TNroDependentes nro;
    for (const auto& dependente : dependentes) {
        if (ContaIRRF(dependente, data)) ++nro.irrf;
        if (ContaSalarioFamilia(dependente, data)) ++nro.salarioFamilia;
    }
    return nro;
}

}  // namespace pm
