/*
 * Reads service entries and the registers around them, and hands the eSocial events of a taker to
 * TEventosTabelaTomador. Each query runs in a short read transaction of its own, committed before
 * the rows are interpreted. Single entries go through getDadosServico, which maps the row with
 * Servico; the two date lookups are built on it.
 */
#include "platform/paycontrols/autonomo/TLancamentoServicoMGR.h"

#include <algorithm>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEventosTabelaTomador.h"

namespace pm {

std::optional<TLancamentoServico> TLancamentoServicoMGR::getDadosServico(int empresa, int terceiro, int servico) const {
    // Keys start at 1, so a screen with a key still unfilled gets nullopt without a query.
    if (empresa <= 0 || terceiro <= 0 || servico <= 0) return std::nullopt;
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query(std::string("select ") + kColunasServico +
                                            " from KPX_BASE_TSERVTERC where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
                                        {empresa, terceiro, servico});
    leitura.Commit();
    if (linhas.rows.empty()) return std::nullopt;
    return Servico(linhas.rows.front());
}

// Fields are taken by position: indexes 0 to 11 follow kColunasServico, key included, so a column
// added or moved there must be matched here.
TLancamentoServico TLancamentoServicoMGR::Servico(const DbRow& l) {
    TLancamentoServico s;
    s.empresa = l[0].AsInt32();
    s.terceiro = l[1].AsInt32();
    s.servico = l[2].AsInt32();
    s.documento = l[3].IsNull() ? std::string() : std::string(Trim(l[3].AsString()));
    s.data = l[4].AsDate();
    s.hora = std::string(Trim(l[5].AsString()));
    s.pagamento = l[6].AsDate();
    s.valor = l[7].AsCurrency();
    s.centroCusto = l[8].IsNull() ? 0 : l[8].AsInt32();
    s.tipoServico = l[9].IsNull() ? 0 : l[9].AsInt32();
    s.percentualIss = l[10].IsNull() ? Currency() : l[10].AsCurrency();
    // A null date leaves the field empty, which makes DataContabil() fall back to the payment
    // date.
    if (!l[11].IsNull()) s.contabilizacao = l[11].AsDate();
    return s;
}

TDateTime_VEK TLancamentoServicoMGR::Select_Servico(int empresa, int terceiro, int servico) const {
    const auto s = getDadosServico(empresa, terceiro, servico);
    return s ? s->data : TDateTime_VEK();
}

TDateTime_VEK TLancamentoServicoMGR::getDataPagamentoServico(int empresa, int terceiro, int servico) const {
    const auto s = getDadosServico(empresa, terceiro, servico);
    return s ? s->pagamento : TDateTime_VEK();
}

// The document number takes precedence: service 3 with document 123 gives "Documento 123", and
// without a document "Serviço 3".
std::string TLancamentoServicoMGR::Descricao(const TLancamentoServico& servico) {
    return servico.documento.empty() ? "Serviço " + std::to_string(servico.servico) : "Documento " + servico.documento;
}

// A step below 1 counts as 1: with 7 as the highest code, steps 0 and 1 give 8 and step 2 gives 9;
// a contributor without services starts at 1. Nothing is reserved, so calls repeated before an
// insert return the same code unless the step grows.
int TLancamentoServicoMGR::GetChaveServicoTerc_Integracao(int empresa, int terceiro, int passo) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query("select coalesce(max(BDCODSERV), 0) from KPX_BASE_TSERVTERC where BDCODEMP = ? and BDCODTER = ?",
                                   {empresa, terceiro});
    leitura.Commit();
    return r.rows.front()[0].AsInt32() + std::max(passo, 1);
}

std::optional<TLancamentoServicoMGR::TDarfServico> TLancamentoServicoMGR::DarfEmitido(int empresa, int terceiro,
                                                                                     int servico) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    // When several guides hold the service, the one of the latest reference wins, then the highest
    // guide key. The inner join ignores a link whose guide does not exist, while the left join
    // keeps a guide whose tax has no register row, with an empty description.
    const DbRows r = leitura.Query(
        "select first 1 D.BDCODIMP, I.BDDESCIMP, D.BDREFERENCIA, D.BDVALOR from KPX_LISTACOL_IMPOSTO L "
        "join TDARFPADRAO D on (D.BDCODEMP = L.BDCODEMP and D.BDCHAVEDARF = L.BDCHAVEDARF) "
        "left join TIMPOSTO I on (I.BDCODIMP = D.BDCODIMP) "
        "where L.BDCODEMP = ? and L.BDCODTER = ? and L.BDCODSERV = ? order by D.BDREFERENCIA desc, D.BDCHAVEDARF desc",
        {empresa, terceiro, servico});
    leitura.Commit();
    if (r.rows.empty()) return std::nullopt;
    const DbRow& l = r.rows.front();
    return TDarfServico{l[0].AsInt32(), l[1].IsNull() ? std::string() : std::string(Trim(l[1].AsString())), l[2].AsInt32(),
                        l[3].IsNull() ? Currency() : l[3].AsCurrency()};
}

// The two sources are exclusive: an activity without a rate gives nullopt and does not fall back
// to the company's general rate.
std::optional<Currency> TLancamentoServicoMGR::SugestaoIss(int empresa, int atividade) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows r =
        atividade > 0 ? leitura.Query("select BDALIQATVM from TATVMUNICIPAL where BDCODEMP = ? and BDCODATVM = ?", {empresa, atividade})
                      : leitura.Query("select BDPERCISS from VW_KZR_BASE_TEMPPARGER where BDCODEMP = ?", {empresa});
    leitura.Commit();
    // A stored rate of zero is returned as zero, distinct from no rate at all.
    if (r.rows.empty() || r.rows.front()[0].IsNull()) return std::nullopt;
    return r.rows.front()[0].AsCurrency();
}

bool TLancamentoServicoMGR::TerceiroInativo(int terceiro) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query("select BDINATIVO from TTERCEIROS where BDCODTER = ?", {terceiro});
    leitura.Commit();
    // The flag is text, compared exactly with "TRUE" after trimming; a contributor not in the
    // register, or with a null flag, counts as active.
    return !r.rows.empty() && !r.rows.front()[0].IsNull() && Trim(r.rows.front()[0].AsString()) == "TRUE";
}

// The lotação is generated for the date given here, the establishment below for the payment date;
// problems are gathered in the caller's list.
void TLancamentoServicoMGR::GeraEventoLotacao(TComponent* owner, int empresa, int plano, int tomador, TDateTime_VEK data,
                                              IListaProblemas& lista) const {
    TEventosTabelaTomador(db_, owner, lista).GeraLotacao(empresa, plano, tomador, data);
}

void TLancamentoServicoMGR::GeraEventoEstab(TComponent* owner, int empresa, int plano, int tomador, TDateTime_VEK pagamento,
                                            IListaProblemas& lista) const {
    TEventosTabelaTomador(db_, owner, lista).GeraEstabelecimento(empresa, plano, tomador, pagamento);
}

}  // namespace pm
