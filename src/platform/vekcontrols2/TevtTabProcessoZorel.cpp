#include "platform/vekcontrols2/TevtTabProcessoZorel.h"

#include <fmt/format.h>

#include "platform/core/Texts.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/vekcontrols2/TEmpregadorESocial.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

constexpr int kProcessoJudicial = 2;

const TevtTabelaZorel::Leiaute& TevtTabProcessoZorel::Descritor() const {
    static const Leiaute d{kEvtS1070, "evtTabProcesso", "infoProcesso", "ideProcesso", "dadosProc", "S-1070"};
    return d;
}

// The key is "<kind>:<number>".
void TevtTabProcessoZorel::Identificacao(TEventoXml::No& ide, const std::string& chave) const {
    PartesDaChave(ide, chave, {"tpProc", "nrProc"});
}

std::vector<TevtTabelaZorel::ItemTabela> TevtTabProcessoZorel::Itens(Transaction& t, const TEmpregadorESocial& empregador,
                                                                     int) {
    std::string sql =
        "select BDCODPROC, BDTPPROC, BDNRPROC, BDINIVALID, BDINDAUTORIA, BDINDMATPROC, BDOBSERVACAO, BDUFVARA, "
        "BDCODMUNIC, BDIDVARA from KPX_ESOCIAL_TPROCESSO where BDCODEMP = ?";
    DbParams params{empregador.empresa};
    if (FCodProcesso != 0) {
        sql += " and BDCODPROC = ?";
        params.emplace_back(FCodProcesso);
    }
    std::vector<ItemTabela> itens;
    for (const DbRow& r : t.Query(sql + " order by BDCODPROC", params).rows) {
        const DbRows suspensoes = t.Query(
            "select BDCODSUSP, BDINDSUSP, BDDTDECISAO, BDINDDEPOSITO from KPX_ESOCIAL_TPROCESSO_SUSP where BDCODEMP = ? "
            "and BDCODPROC = ? order by BDCODSUSP",
            {empregador.empresa, r[0]});
        ItemTabela item;
        item.chave = fmt::format("{}:{}", r[1].AsInt32(), OnlyDigits(r[2].AsString()));
        item.descricao = fmt::format("processo {}", r[2].AsString());
        item.iniValid = r[3].AsInt32();
        item.dados = [r, suspensoes](TEventoXml::No& dados) {
            dados.Inteiro("indAutoria", r[4]).Inteiro("indMatProc", r[5]).Texto("observacao", r[6]);
            if (r[1].AsInt32() == kProcessoJudicial)
                dados.Grupo("dadosProcJud").Texto("ufVara", r[7]).Inteiro("codMunic", r[8]).Inteiro("idVara", r[9]);
            for (const DbRow& s : suspensoes.rows)
                dados.Grupo("infoSusp")
                    .Inteiro("codSusp", s[0])
                    .Texto("indSusp", s[1])
                    .Data("dtDecisao", s[2].AsDate())
                    .Texto("indDeposito", s[3].AsFlag() ? "S" : "N");
        };
        itens.push_back(std::move(item));
    }
    return itens;
}

}  // namespace pm
