/*
 * Writes the queries for the self-employed sheets, from the list of companies down to the services
 * of one reference. Every method reads the same procedure through Fonte, which also pushes the
 * four values, and then adds its own columns, grouping and order. The income-tax flag is fixed
 * when the object is built and decides both how the procedure is called and which totals are
 * summed, so one object serves one kind of sheet.
 */
#include "records/TConsultaFichaTerceiros.h"

namespace pm {

namespace {

// The texts below rely on the alias EMPIR that Fonte gives the procedure; changing it there means
// changing it in all of them.
constexpr const char* kUsuarioTerceiros = " join VW_EMPRESAS_USU TEMP_U on TEMP_U.BDCODEMP = EMPIR.BDCODEMP";
constexpr const char* kSomasIRTerceiros =
    "sum(EMPIR.BDBASEIR) BDBASEIR, sum(EMPIR.BDVALORIR) BDVALORIR, sum(EMPIR.BDVALORDEP) BDVALORDEP, "
    "sum(EMPIR.BDVALORINSS) BDVALORINSS, sum(EMPIR.BDBASEIRTOT) BDBASEIRTOT";
constexpr const char* kSomasINSSTerceiros = "sum(EMPIR.BDBASEINSS) BDBASEINSS, sum(EMPIR.BDVALORINSS) BDVALORINSS";

// Zero and negative codes become null, which is how the procedure is asked for any company or
// contributor.
DbValue CodigoTerceirosOuNulo(int codigo) { return codigo > 0 ? DbValue(codigo) : DbValue(); }

}  // namespace

std::string TConsultaFichaTerceiros::Fonte(int empresa, int terceiro, int inicial, int final, DbParams& params) const {
    params.push_back(CodigoTerceirosOuNulo(empresa));
    params.push_back(CodigoTerceirosOuNulo(terceiro));
    params.push_back(inicial);
    params.push_back(final);
    // The income-tax call passes its fifth argument as a literal, so both forms bind the same four
    // values in the same order.
    return FImpostoRenda ? "KPXF_SP_CONS_IR_TERCEIROS(?, ?, ?, ?, 'TRUE') EMPIR" : "KPXF_SP_CONS_IR_TERCEIROS(?, ?, ?, ?) EMPIR";
}

SqlCommand TConsultaFichaTerceiros::Empresas(const TFiltroFicha& filtro) const {
    SqlCommand empresas;
    const int empresa = filtro.empresa > 0 ? filtro.empresa : 0;
    // The contributor's code is dropped when no company is chosen: a filter with company 0 and
    // contributor 15 searches for any contributor.
    const int terceiro = empresa > 0 && filtro.colaborador > 0 ? filtro.colaborador : 0;
    empresas.sql = "select distinct EMPIR.BDCODEMP, EMPIR.BDNOMEMP from " +
                   Fonte(empresa, terceiro, filtro.refInicial, filtro.refFinal, empresas.params) + kUsuarioTerceiros +
                   " order by EMPIR.BDCODEMP";
    return empresas;
}

SqlCommand TConsultaFichaTerceiros::Vazia() const {
    SqlCommand c;
    // The select list is the same as in Servicos, so a grid opened on this empty result finds the
    // same columns later.
    c.sql = "select first 0 EMPIR.*, EMPIR.BDREF BDREFPAG from " + Fonte(0, 0, 0, 0, c.params);
    // Fonte has just turned company 0 into null, meaning any; the first value is put back to a
    // real 0. This must come after the call, which fills the list.
    c.params[0] = 0;
    return c;
}

SqlCommand TConsultaFichaTerceiros::Terceiros(const TFiltroFicha& filtro, int empresa) const {
    SqlCommand c;
    c.sql = "select EMPIR.BDCODTER, EMPIR.BDNOMTER from " +
            Fonte(empresa, filtro.colaborador >= 1 ? filtro.colaborador : 0, filtro.refInicial, filtro.refFinal, c.params) +
            kUsuarioTerceiros + " group by EMPIR.BDCODTER, EMPIR.BDNOMTER order by EMPIR.BDCODTER, EMPIR.BDNOMTER";
    return c;
}

SqlCommand TConsultaFichaTerceiros::Referencias(const TFiltroFicha& filtro, int empresa, int terceiro) const {
    SqlCommand c;
    c.sql = "select distinct EMPIR.BDREF from " + Fonte(empresa, terceiro, filtro.refInicial, filtro.refFinal, c.params) +
            kUsuarioTerceiros + " order by EMPIR.BDREF";
    return c;
}

SqlCommand TConsultaFichaTerceiros::TotaisEmpresa(const TFiltroFicha& filtro, int empresa) const {
    SqlCommand c;
    // The contributor is passed as 0, so the totals cover all of the company's contributors even
    // when the filter names one.
    c.sql = std::string("select EMPIR.BDCODEMP, ") + (FImpostoRenda ? kSomasIRTerceiros : kSomasINSSTerceiros) + " from " +
            Fonte(empresa, 0, filtro.refInicial, filtro.refFinal, c.params) + kUsuarioTerceiros +
            " group by EMPIR.BDCODEMP order by EMPIR.BDCODEMP";
    return c;
}

SqlCommand TConsultaFichaTerceiros::TotaisTerceiro(const TFiltroFicha& filtro, int empresa, int terceiro) const {
    SqlCommand c;
    // A contributor with services in 202401 and 202402 gives two rows for income tax and a single
    // summed row for INSS.
    if (FImpostoRenda) {
        // one line per reference of payment
        c.sql = std::string("select EMPIR.BDCODEMP, EMPIR.BDCODTER, EMPIR.BDREF BDREFPAG, ") + kSomasIRTerceiros + " from " +
                Fonte(empresa, terceiro, filtro.refInicial, filtro.refFinal, c.params) + kUsuarioTerceiros +
                " group by EMPIR.BDCODEMP, EMPIR.BDCODTER, EMPIR.BDREF order by EMPIR.BDCODEMP, EMPIR.BDCODTER, EMPIR.BDREF";
    } else {
        c.sql = std::string("select EMPIR.BDCODEMP, EMPIR.BDCODTER, ") + kSomasINSSTerceiros + " from " +
                Fonte(empresa, terceiro, filtro.refInicial, filtro.refFinal, c.params) + kUsuarioTerceiros +
                " group by EMPIR.BDCODEMP, EMPIR.BDCODTER order by EMPIR.BDCODEMP, EMPIR.BDCODTER";
    }
    return c;
}

SqlCommand TConsultaFichaTerceiros::Servicos(int empresa, int terceiro, int referencia) const {
    SqlCommand c;
    // The reference is both ends of the range, which narrows the procedure to that one month.
    c.sql = "select EMPIR.*, EMPIR.BDREF BDREFPAG from " + Fonte(empresa, terceiro, referencia, referencia, c.params) +
            kUsuarioTerceiros + " order by EMPIR.BDCODEMP, EMPIR.BDCODTER, EMPIR.BDCODSERV, EMPIR.BDDATASERV";
    return c;
}

}  // namespace pm
