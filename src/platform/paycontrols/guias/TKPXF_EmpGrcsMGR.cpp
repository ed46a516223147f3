#include "platform/paycontrols/guias/TKPXF_EmpGrcsMGR.h"

#include "platform/core/CpfCnpj.h"
#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/TGuiaEmitidaGRCSColaboradoresMGR.h"
#include "platform/paycontrols/guias/TGuiaEmitidaGRCSPatronalMGR.h"

namespace pm {

std::vector<std::string> TextosTipoGRCS() { return {"Empresa", "Colaboradores"}; }
std::vector<std::string> TextosTipoCalculoGRCS() { return {"Folha normal"}; }
std::vector<std::string> TextosTipoContribuicao() {
    return {"Contribuição sindical", "Contribuição assistencial", "Contribuição confederativa", "Mensalidade sindical"};
}

namespace {

DbColumn Coluna(const char* nome, DbType tipo = DbType::Varchar) {
    DbColumn c;
    c.name = nome;
    c.type = tipo;
    c.length = tipo == DbType::Varchar ? 200 : 0;
    return c;
}

std::string TextoData(const TDateTime_VEK& d) { return d.IsEmpty() ? std::string() : d.GetParseToStr(FmtDate); }

}  // namespace

const DbRows& TKPXF_EmpGrcsMGR::GetImpressaoGRCS(const TParametros& p) {
    dados_ = {};
    inconsistencias_.clear();
    for (const char* c : {"BDCODEMP", "BDCODSINDICATO"}) dados_.columns.push_back(Coluna(c, DbType::Integer));
    for (const char* c : {"BDNOMEMP", "BDCNPJEMP", "BDNOMESINDICATO", "BDCNPJSINDICATO", "BDREFERENCIA", "BDVENCIMENTO",
                          "BDPAGAMENTO", "BDTIPOCONTRIBUICAO", "BDTIPOGRCS", "BDBASE", "BDVALOR", "BDJUROS", "BDMULTA", "BDTOTAL",
                          "BDOBSERVACAO"})
        dados_.columns.push_back(Coluna(c));

    TFiltroGuia filtro;
    filtro.empresas = p.empresas;
    filtro.referencia = p.referencia;
    filtro.sindicato = p.sindicato;
    filtro.pagamento = p.pagamento;
    std::unique_ptr<TGuiasEmitidasMGR> guias;
    const bool colaboradores = p.tipo == TTipoGRCS::Colaboradores;
    if (colaboradores) {
        filtro.colaboradores = p.colaboradores;
        guias = TGuiaEmitidaGRCSColaboradoresMGR::CreateMgr(db_, owner_, false);
    } else {
        auto patronal = TGuiaEmitidaGRCSPatronalMGR::CreateMgr(db_, owner_, false);
        patronal->FColaboradores = false;
        guias = std::move(patronal);
    }
    guias->Calcular(filtro);
    inconsistencias_ = guias->Inconsistencias();

    const std::string tabela = colaboradores ? "KPX_BASE_TSINDTRAB" : "KPXF_BASE_TSINDPAT";
    const std::string prefixo = colaboradores ? "SINTRAB" : "SINPAT";
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    const auto contribuicao = static_cast<size_t>(p.contribuicao);
    const std::vector<std::string> tipos = TextosTipoContribuicao();
    for (const TGuiaEmitida& g : guias->Guias()) {
        const int sindicato = std::stoi(g.chave);
        const DbRows s = leitura.Query("select BDDESC" + prefixo + ", BDCNPJ" + prefixo + " from " + tabela + " where BDCOD" +
                                           prefixo + " = ?",
                                       {sindicato});
        const std::string nome = s.rows.empty() ? std::string() : s.rows[0][0].AsString();
        const std::string cnpj = s.rows.empty() || s.rows[0][1].IsNull() ? std::string() : MaskDocument(s.rows[0][1].AsString());
        const Currency total = g.valor + p.juros + p.multa;
        dados_.rows.push_back({DbValue(g.empresa), DbValue(sindicato), DbValue(guias->NomeEmpresa(g.empresa, g.referencia)),
                               DbValue(g.identificador.empty() ? std::string() : MaskDocument(g.identificador)), DbValue(nome),
                               DbValue(cnpj), DbValue(TReferencia_VEK(g.referencia).GetParseToStr(FmtMonthYear)),
                               DbValue(TextoData(p.vencimento.IsEmpty() ? g.vencimento : p.vencimento)), DbValue(TextoData(p.pagamento)),
                               DbValue(contribuicao < tipos.size() ? tipos[contribuicao] : std::string()),
                               DbValue(TextosTipoGRCS()[colaboradores ? 1 : 0]), DbValue(g.base.ToString()),
                               DbValue(g.valor.ToString()), DbValue(p.juros.ToString()), DbValue(p.multa.ToString()),
                               DbValue(total.ToString()), DbValue(g.observacao)});
    }
    leitura.Commit();
    return dados_;
}

}  // namespace pm
