/*
 * Defines three constant descriptors. Each pairs a select that lists an employee's calculations in
 * one competence with a function that labels a listed row and a select that adds up bases and
 * charges. The label functions read columns by position, so the column order of a list select and
 * the r[n] indexes of its function have to change together. The header's extern declarations give
 * these constants external linkage; without them a namespace-scope const would be private to this
 * file.
 */
#include "records/TConsultasPorChamado.h"

#include "platform/core/TDateTime_VEK.h"

namespace pm {

namespace {

// The contract code that TextoContrato labels "(Rescisão)" instead of showing its number.
constexpr int kContratoRescisao = 999999;

std::string TextoServico(const DbRow& r) {
    return "Data: " + r[1].AsDate().GetParseToStr(FmtDate) + ". Serviço: " + std::to_string(r[0].AsInt32());
}

std::string TextoContrato(const DbRow& r) {
    const int contrato = r[0].AsInt32();
    const std::string inicio =
        contrato == kContratoRescisao ? "Contrato: (Rescisão). Data: " : "Contrato: " + std::to_string(contrato) + ". Data: ";
    return inicio + r[1].AsDate().ToString() + " até " + r[2].AsDate().ToString() + ". Pagamento: " + r[3].AsDate().ToString();
}

std::string TextoDataDaLinha(const DbRow& r) { return r[0].AsDate().GetParseToStr(FmtDate); }

}  // namespace

// The two zero casts keep the totals under the same six aliases, in the same order, as the other
// two kinds.
const TConsultaPorChamado kConsultaAutonomos{
    {"SP_KPX_TREEVIEW_CONS_CALCAUT", "BDREFFN", "KPXF_SP_CONS_CALC_AUTONOMOS", false},
    "BDCODSERV",
    "select S.BDCODSERV, S.BDDATASERV from KPXF_BASE_CALC_TERC S where S.BDCODEMP = ? and S.BDCODTER = ? and "
    "S.BDREFINSSSERV = ? order by S.BDDATASERV, S.BDCODSERV",
    1,
    &TextoServico,
    "select sum(S.BDVALORSERV) BDSALBASE, max(S.BDNRODEPIR) BDDEP, sum(S.BDVALORINSS) BDINSS, "
    "cast(0 as numeric(18,4)) BDINSS13, sum(S.BDVALORIR) BDIRRF, cast(0 as numeric(18,4)) BDFGTS from "
    "KPXF_BASE_CALC_TERC S where S.BDCODEMP = ? and S.BDCODTER = ? and S.BDREFINSSSERV = ?",
    "S.BDCODSERV",
    false};

// Company, employee and competence are bound twice, once for each side of the union. The outer
// group by leaves one row per contract with its latest payment date, even when both tables hold
// it; the left join keeps a contract without a matching call, its start and end dates then null.
const TConsultaPorChamado kConsultaIntermitente{
    {"SP_KPX_TREEVIEW_CONS_CALCINT", "BDREFFN", "KPXF_SP_CONS_CALC_FOLHAINT", false},
    "BDCODCONTTI",
    "select F.BDCODCONTTI, max(I.BDDATAINISERVTI), max(I.BDDATAFIMSERVTI), max(F.BDDATAPGTO) from (select BDCODEMP, "
    "BDCODCOL, BDCODCONTTI, BDDATAPGTOFN BDDATAPGTO from KPXF_EMP_TFOLHAINT where BDCODEMP = ? and BDCODCOL = ? and "
    "BDREFFN = ? union select BDCODEMP, BDCODCOL, BDCODCONTTI, BDDATAPGTOFT from KPXF_EMP_TFOLHATOMINT where BDCODEMP = ? "
    "and BDCODCOL = ? and BDREFTOMADOR = ?) F left join KPX_EMP_TINTERMITENTE I on I.BDCODEMP = F.BDCODEMP and "
    "I.BDCODCOL = F.BDCODCOL and I.BDCODCONTTI = F.BDCODCONTTI group by F.BDCODCONTTI order by F.BDCODCONTTI",
    2,
    &TextoContrato,
    "select max(H.BDSALBASEFN) BDSALBASE, max(H.BDDEPFN) BDDEP, sum(H.BDINSSFN) BDINSS, sum(H.BDINSS13FN) BDINSS13, "
    "sum(H.BDIRRFFN) BDIRRF, sum(H.BDFGTSFN) BDFGTS from KPXF_EMP_TFOLHAINT H where H.BDCODEMP = ? and H.BDCODCOL = ? "
    "and H.BDREFFN = ?",
    "H.BDCODCONTTI",
    true};

const TConsultaPorChamado kConsultaFolhaAvulsa{
    {"SP_KPX_TREEVIEW_CONS_FOLAVUL", "BDREF", "KPXF_SP_CONS_CALC_FOLHAAVULSA", false},
    "BDDATAFA",
    "select distinct FA.BDDATAFA from KPXF_EMP_TFOLHAAVULSA FA where FA.BDCODEMP = ? and FA.BDCODCOL = ? and FA.BDREF = ? "
    "order by FA.BDDATAFA desc",
    1,
    &TextoDataDaLinha,
    "select max(FA.BDSALBASEFA) BDSALBASE, max(FA.BDDEPFA) BDDEP, sum(FA.BDINSSFA) BDINSS, sum(FA.BDINSS13FA) BDINSS13, "
    "sum(FA.BDIRRFFA) BDIRRF, sum(FA.BDFGTSFA) BDFGTS from KPXF_EMP_TFOLHAAVULSA FA where FA.BDCODEMP = ? and "
    "FA.BDCODCOL = ? and FA.BDREF = ?",
    "FA.BDDATAFA",
    true};

}  // namespace pm
