/*
 * Calculates and stores the complementary payroll of one intermittent call by filling in steps of
 * TCalculo_FolhaComplementar. PreparaMes puts the call into the month's input, SomaPago gathers
 * what was already paid per verba, and SomaOutrasFolhas gathers the income and taxes of the other
 * payrolls that share the INSS competence or the IRRF payment month. Grava writes each pending
 * calculation with its verbas, their detail and its income tax record. FFiltroContrato,
 * FDataPagFolhaComp and the competence have to be set before Execute, because the reads and the
 * stored key are built from them.
 */
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementarIntermitente.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/ChamadoIntermitente.h"
#include "platform/paycontrols/calculo/FolhasIntermitentesGravadas.h"
#include "platform/paycontrols/calculo/LinhasFichaIRMes.h"
#include "platform/paycontrols/calculo/TEntradaFolhaMes.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHACOMPINTMGR.h"

namespace pm {
namespace {
// The detail text of each verba is cut to this length in Grava before the insert, so that a long
// description does not make the whole write fail.
constexpr size_t kTamanhoDetalheIntermitente = 500;  // BDDETALHEFCD

}  // namespace

TCalculo_FolhaComplementarIntermitente::TCalculo_FolhaComplementarIntermitente(DbContext& db, TComponent* owner,
                                                                               std::string_view dataModule,
                                                                               std::string_view dataSet,
                                                                               std::string_view tabela, int flag1, int flag2)
    : TCalculo_FolhaComplementar(db, owner, dataModule, dataSet, tabela, flag1, flag2) {}

// The contract is tested before the base calculation starts, because SomaPago and SomaOutrasFolhas
// filter by FFiltroContrato and ContratoDoCalculo returns it for the calculation.
void TCalculo_FolhaComplementarIntermitente::Execute() {
    // A complement of no call is the caller's mistake, never an empty payroll.
    if (FFiltroContrato <= 0) throw Error("folha complementar intermitente calculada sem o contrato");
    TCalculo_FolhaComplementar::Execute();
}

// Fills the month's input from the call within one read transaction. An Error raised there becomes
// a message in `erros`, caught inside the lambda so that the read itself ends normally; an
// exception of another type still goes up to the caller.
void TCalculo_FolhaComplementarIntermitente::PreparaMes(TEntradaFolhaMes& mes, std::vector<std::string>& erros) {
    Le([&](Transaction& leitura) {
        try {
            // The payment date of the call's own payroll is used when it was given; otherwise the
            // date of this complement takes its place.
            PreparaChamadoIntermitente(leitura, TabelasMes(), Catalogo(), GetContrato(), competencia_, FFiltroContrato,
                                       FDataPgtoContrato.IsEmpty() ? FDataPagFolhaComp : FDataPgtoContrato, mes);
        } catch (const Error& e) {
            erros.push_back(e.what());
        }
    });
}

// Adds to `pago`, by verba code, what the call has received: first its intermittent payroll of
// `mesFolhaNormal`, then its complements of the current competence. A code not yet in the map
// starts at zero, so a verba paid 100.00 in the payroll and 20.00 in a complement ends at 120.00.
void TCalculo_FolhaComplementarIntermitente::SomaPago(Transaction& leitura, int empresa, int colaborador, int mesFolhaNormal,
                                                      std::map<int, Currency>& pago) {
    for (const DbRow& r : leitura.Query("select BDCODVER, BDVALVFN from KPXF_EMP_TVERBAINT where BDCODEMP = ? and BDCODCOL = ? "
                                        "and BDCODCONTTI = ? and BDREFFN = ?",
                                        {empresa, colaborador, FFiltroContrato, mesFolhaNormal})
                              .rows)
        pago[r[0].AsInt32()] += r[1].AsCurrency();
    // The date comparison is strict: a complement stored with this same payment date is the one
    // being calculated again, and counting it as paid would cancel the difference it has to pay.
    for (const DbRow& r : leitura.Query("select BDCODVER, BDVALVFC from KPXF_EMP_TVERBAFCINT where BDCODEMP = ? and "
                                        "BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = ? and BDREFFC < ?",
                                        {empresa, colaborador, FFiltroContrato, competencia_.GetAnoMesDB(),
                                         FDataPagFolhaComp.ToInt()})
                              .rows)
        pago[r[0].AsInt32()] += r[1].AsCurrency();
}

// Two periods meet here: INSS is gathered by the competence worked, IRRF by the month of payment.
// The totals that share a table with this complement go to `outras`, while the 13th salary's INSS
// and the FGTS and RAIS bases go through AcumulaAntes.
void TCalculo_FolhaComplementarIntermitente::SomaOutrasFolhas(Transaction& leitura, const TEntradaFolhaMes& e, bool somaIr,
                                                              TOutrasFolhas& outras) {
    const int empresa = e.empresa, colaborador = e.colaborador;
    const int competencia = competencia_.GetAnoMesDB();
    const int mesPagamento = FDataPagFolhaComp.GetAnoMes();
    const int pagamento = FDataPagFolhaComp.ToInt();
    // every call's intermittent payroll of the competence (INSS) and of the payment month (IRRF)
    TOutrasFolhas chamados;
    // Without `somaIr` a 0 is passed as the payment month, a value no YYYYMM can equal. The sums
    // land in a local object first, because the INSS of the 13th salary has to be split from the
    // rest before anything reaches `outras`.
    SomaFolhasIntermitentes(LeFolhasIntermitentesGravadas(leitura, empresa, colaborador, competencia, mesPagamento), 0,
                            competencia, somaIr ? mesPagamento : 0, chamados);
    outras.baseInss += chamados.baseInss;
    outras.inss += chamados.inss;
    outras.rendimentoIr += chamados.rendimentoIr;
    outras.inssIr += chamados.inssIr;
    outras.pensaoIr += chamados.pensaoIr;
    outras.ir += chamados.ir;
    outras.rendimentoIr13 += chamados.rendimentoIr13;
    outras.inssIr13 += chamados.inssIr13;
    outras.ir13 += chamados.ir13;
    // Only the 13th salary's INSS base and value are passed; the empty arguments are the FGTS and
    // RAIS bases, which come from the call's own payroll in the next query rather than from all
    // calls.
    AcumulaAntes(chamados.baseInss13, chamados.inss13, {}, {}, {});
    // the FGTS and RAIS bases the screens show beside the complement's: the call's own payroll's
    for (const DbRow& r : leitura.Query("select BDBFGTSFN, BDBFGTS13FN, BDBRAISFN from KPXF_EMP_TFOLHAINT where BDCODEMP = ? "
                                        "and BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = ?",
                                        {empresa, colaborador, FFiltroContrato, competencia})
                              .rows)
        AcumulaAntes({}, {}, r[0].AsCurrency(), r[1].AsCurrency(), r[2].AsCurrency());
    // the complements of the competence's calls paid before this one
    for (const DbRow& r : leitura.Query("select BDBINSSFC, BDINSSFC, BDBINSS13FC, BDINSS13FC, BDBFGTSFC, BDBFGTS13FC, "
                                        "BDBRAISFC, BDCODCONTTI from KPXF_EMP_TFOLHACOMPINT where BDCODEMP = ? and "
                                        "BDCODCOL = ? and BDREFFN = ? and (BDREFFC < ? or (BDREFFC = ? and BDCODCONTTI <> ?))",
                                        {empresa, colaborador, competencia, pagamento, pagamento, FFiltroContrato})
                              .rows) {
        // A row counts when it was paid on an earlier date, or on the same date for another call.
        // With call 7 paid on the 10th, its complement of the 5th and call 8's of the 10th both
        // enter, but call 7's own row of the 10th does not, since Grava will replace it.
        outras.baseInss += r[0].AsCurrency();
        outras.inss += r[1].AsCurrency();
        // INSS is shared by the calls of the competence, so its base and value are added whatever
        // the call; the FGTS bases of another call are passed as zero.
        const bool doChamado = r[7].AsInt32() == FFiltroContrato;
        AcumulaAntes(r[2].AsCurrency(), r[3].AsCurrency(), doChamado ? r[4].AsCurrency() : Currency(), doChamado ? r[5].AsCurrency() : Currency(),
                     r[6].AsCurrency());
    }
    // From here on only IRRF is summed. The INSS and the bases above are needed even when the tax
    // of the payment month is not.
    if (!somaIr) return;
    // the complements of intermittent calls paid in the payment month, this one apart
    const TReferencia_VEK mes(mesPagamento);
    // The whole payment month is taken, from its first to its last day, so a stored complement
    // with a later date in the month counts as well. Those with months of income received in
    // arrears are left out because they are taxed apart from the month; a null in that column is
    // read as zero months.
    for (const DbRow& r : leitura.Query("select BDRENDIRFC, BDINSSFC, BDPENSAOFC, BDIRRFFC from KPXF_EMP_TFOLHACOMPINT where "
                                        "BDCODEMP = ? and BDCODCOL = ? and BDDATAPAGFC between ? and ? and "
                                        "coalesce(BDMESESRRA, 0) = 0 and not (BDCODCONTTI = ? and BDREFFN = ? and BDREFFC = ?)",
                                        {empresa, colaborador, mes.GetPriDiaToDate(), mes.GetUltDiaToDate(), FFiltroContrato,
                                         competencia, pagamento})
                              .rows)
        outras.SomaPagoNoMes(r[0].AsCurrency(), r[1].AsCurrency(), r[2].AsCurrency(), r[3].AsCurrency());
}

// A complement calculated again keeps its header row (the eSocial statement recorded there
// outlives the new calculation); its verbas and their detail are written anew.
void TCalculo_FolhaComplementarIntermitente::Grava(Transaction& t) {
    TGravadorFichaIRRF fichaIR;
    for (const TFolhaComplementarCalculada& c : Calculadas()) {
        const TValoresMesCalc& m = c.resultado.valores;
        const TDadosFolhaComplementar& d = c.dados;
        const int reffc = c.pagamento.ToInt();
        // A date that was not given is stored as null, not as an empty date value.
        const DbValue grrf = d.dataGRRF.IsEmpty() ? DbValue() : DbValue(d.dataGRRF);
        // The competence typed as YYYYMM is stored as the first day of its month: 202403 becomes 1
        // March 2024. Zero means no agreement competence and gives null.
        const DbValue apuracao = FRefApurImpostoADC > 0 ? DbValue(TReferencia_VEK(FRefApurImpostoADC).GetPriDiaToDate()) : DbValue();
        // The row is found by company, employee, contract, competence and payment date. When it
        // exists only the listed columns change, so a column that must survive a new calculation
        // has to stay out of this list. The range columns both receive the same competence, since
        // a call's complement covers a single one.
        t.Execute("update or insert into KPXF_EMP_TFOLHACOMPINT (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN, BDREFFC, BDREFCOMP, "
                  "BDREFFNINI, BDREFFNFIM, BDCODTIPOFC, BDCODACCONV, BDDTACCONV, BDREFVINCFN, BDDATAPAGFC, BDDATAGRRFFC, "
                  "BDTIPOPROCESSO, BDNUMPROCESSO, BDDESCRRA, BDTOTALDESPJDC, BDMESESRRA, BDLIQUIDO, BDSALBASEFC, BDBINSSFC, "
                  "BDINSSFC, BDBINSS13FC, BDINSS13FC, BDBFGTSFC, BDFGTSFC, BDBFGTS13FC, BDFGTS13FC, BDBIRRFFC, BDIRRFFC, "
                  "BDBIRRF13FC, BDIRRF13FC, BDALIQIRRFFC, BDSALFAMFC, BDBRAISFC, BDDEPFC, BDRENDIRFC, BDPENSAOFC, "
                  "BDBASEMULTAFGTS, BDMULTAFGTS) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                  "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) matching (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN, "
                  "BDREFFC)",
                  {c.empresa, c.colaborador, c.contrato, c.competencia, reffc, c.pagamento.GetAnoMes(), c.competencia,
                   c.competencia, d.tipo, d.acordo, apuracao, d.refVincFN, c.pagamento, grrf, d.tipoProcesso,
                   d.numeroProcesso, d.descricaoRRA, d.despesasJudiciais, c.mesesRra, m.liquido, m.salarioBase, m.baseInss,
                   m.inss, m.baseInss13, m.inss13, m.baseFgts, m.fgts, m.baseFgts13, m.fgts13, m.baseIr, m.ir, m.baseIr13,
                   m.ir13, m.aliquotaIr, m.salarioFamilia, m.baseRais, m.deducaoDependentes, m.rendimentoIr,
                   m.pensaoAlimenticia, m.baseMultaFGTS, m.multaFGTS});
        const DbParams chave{c.empresa, c.colaborador, c.contrato, c.competencia, reffc};
        // The verbas of the previous calculation are removed under the full key, detail before
        // verba. Without this a verba that the new calculation no longer pays would remain stored
        // beside the new ones.
        t.Execute("delete from KPXF_EMP_TVERBAFCINT_DET where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and "
                  "BDREFFN = ? and BDREFFC = ?",
                  chave);
        t.Execute("delete from KPXF_EMP_TVERBAFCINT where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = ? "
                  "and BDREFFC = ?",
                  chave);
        // The detail lines are numbered from 1 in the order the calculation produced them,
        // starting again for each complement.
        int item = 0;
        for (const TVerbaCalc& v : c.resultado.verbas)
            t.Execute("insert into KPXF_EMP_TVERBAFCINT_DET (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN, BDREFFC, BDITEMFCD, "
                      "BDCODVER, BDREFVFCD, BDREFAUXVFCD, BDVALVFCD, BDTIPODETFCD, BDORDEMDETALHE, BDDETALHEFCD) values (?, ?, "
                      "?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?)",
                      {c.empresa, c.colaborador, c.contrato, c.competencia, reffc, ++item, v.codigo, v.referencia,
                       v.referenciaAuxiliar, v.valor, std::string(Utf8Prefix(v.detalhe, kTamanhoDetalheIntermitente))});
        // Only the code, references and value belong to the verba. The bases and taxes are the
        // totals of the whole complement repeated on each row, so adding them over the rows would
        // multiply them by the number of verbas.
        for (const TVerbaCalc& v : c.resultado.verbas)
            t.Execute("insert into KPXF_EMP_TVERBAFCINT (BDCODEMP, BDCODCOL, BDCODCONTTI, BDREFFN, BDREFFC, BDCODVER, BDREFVFC, "
                      "BDREFAUXVFC, BDVALVFC, BDSALBASE, BDBINSS, BDINSS, BDBINSS13, BDINSS13, BDBFGTS, BDFGTS, BDBFGTS13, "
                      "BDFGTS13, BDBIRRF, BDIRRF, BDBIRRF13, BDIRRF13, BDBSALFAM, BDSALFAM, BDBRAIS, BDDEP, BDVERCALCRRA, "
                      "BDBASEIRBRUTARED, BDVALORIRBRUTARED, BDVALORRED, BDBASEIR13BRUTARED, BDVALORIR13BRUTARED, "
                      "BDVALOR13RED) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?)",
                      {c.empresa, c.colaborador, c.contrato, c.competencia, reffc, v.codigo, v.referencia,
                       v.referenciaAuxiliar, v.valor, m.salarioBase, m.baseInss, m.inss, m.baseInss13, m.inss13, m.baseFgts,
                       m.fgts, m.baseFgts13, m.fgts13, m.baseIr, m.ir, m.baseIr13, m.ir13, m.baseSalarioFamilia,
                       m.salarioFamilia, m.baseRais, m.deducaoDependentes, c.mesesRra, m.FRDadosIRDetalhado.baseBruta,
                       m.FRDadosIRDetalhado.valorBruto, m.FRDadosIRDetalhado.reducao, m.FRDadosIR13Detalhado.baseBruta,
                       m.FRDadosIR13Detalhado.valorBruto, m.FRDadosIR13Detalhado.reducao});
        // in the month it is paid, the call's 13th salary it adds taxed apart
        std::vector<TLinhaFichaIRRF> linhas =
            LinhasFichaIRMes(m, c.competencia, c.pagamento, TFichaIRRFMGR::kFolhaComplementar,
                             TFichaIRRFMGR::kFolhaComplementarRescisao13);
        // The months in arrears go on the first line only; a further line, such as the 13th
        // salary's, keeps what LinhasFichaIRMes gave it. The list must hold at least one line, as
        // front() on an empty vector is undefined.
        linhas.front().mesesRra = c.mesesRra;
        // The income tax lines are replaced under this complement's own key and in the same
        // transaction as its verbas, so the two are committed or rolled back together.
        fichaIR.Substitui(t, TKPXF_EMP_TFOLHACOMPINTMGR::ChaveFichaIR(c.empresa, c.colaborador, reffc, c.contrato, c.competencia),
                          linhas);
    }
}

}  // namespace pm
