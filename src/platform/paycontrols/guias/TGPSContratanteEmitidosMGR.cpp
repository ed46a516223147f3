#include "platform/paycontrols/guias/TGPSContratanteEmitidosMGR.h"

#include <map>
#include <tuple>

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/guias/CondicaoCodigos.h"

namespace pm {
namespace {

struct Retencao {
    Currency valorNotas, retido;
    std::string identificador, nome;
};

}  // namespace

std::vector<std::string> TGPSContratanteEmitidosMGR::TextosTipoNF() { return {"Participante/Contratante", "Centro de custo"}; }

std::vector<TGuiaEmitida> TGPSContratanteEmitidosMGR::CalculaGuias(Transaction& t, const TFiltroGuia& filtro) {
    const bool porCentro = filtro.tipoNFContratante == static_cast<int>(TTipoNFGPSContratante::CentroCusto);
    std::string sql =
        "select nf.BDCODEMP, coalesce(nf.BDCODTER, 0), coalesce(nf.BDCODCENTRO, 0), coalesce(nf.BDCODTPCC, 0), "
        "coalesce(nf.BDNOTAFISCAL, ''), coalesce(nf.BDVALNF, 0), ter.BDCPFCNPJTER, ter.BDNOMTER, cc.BDCNPJTOM, ctp.BDNOMCTA "
        "from KPXF_EMP_TNFCONT nf left join TTERCEIROS ter on ter.BDCODTER = nf.BDCODTER "
        "left join KPX_BASE_TCUSTOM cc on cc.BDCODCENTRO = nf.BDCODCENTRO and cc.BDCODTPCC = nf.BDCODTPCC "
        "left join CENTROS_TPCC ctp on ctp.BDCODCENTRO = nf.BDCODCENTRO and ctp.BDCODTPCC = nf.BDCODTPCC "
        "where nf.BDREFNF = ? and coalesce(nf.BDTIPONF, 0) = ?";
    DbParams p{filtro.referencia, porCentro ? 1 : 0};
    sql += CondicaoCodigos("nf.BDCODEMP", filtro.empresas, p);
    // Only the field of the kind chosen narrows the invoices: a participant left in the disabled
    // field of a cost-centre guide is not a condition of it, nor the reverse.
    sql += porCentro ? CondicaoCodigos("nf.BDCODTPCC", filtro.centrosCusto, p)
                     : CondicaoCodigos("nf.BDCODTER", filtro.terceiros, p);
    if (!filtro.notaFiscal.empty()) {
        sql += " and trim(nf.BDNOTAFISCAL) = ?";
        p.emplace_back(filtro.notaFiscal);
    }
    std::map<std::tuple<int, int64_t, int64_t>, Retencao> porGuia;  // company, plan/participant, centre
    for (const DbRow& r : t.Query(sql, p).rows) {
        const auto chave = porCentro ? std::tuple(r[0].AsInt32(), r[2].AsInt64(), r[3].AsInt64())
                                     : std::tuple(r[0].AsInt32(), r[1].AsInt64(), int64_t{0});
        Retencao& g = porGuia[chave];
        const Currency valor = r[5].AsCurrency();
        g.valorNotas += valor;
        g.retido += RetencaoNotaServico(valor);
        g.identificador = (porCentro ? r[8] : r[6]).AsString();
        g.nome = (porCentro ? r[9] : r[7]).AsString();
    }
    std::vector<TGuiaEmitida> guias;
    for (const auto& [chave, r] : porGuia) {
        const auto& [empresa, codigo, centro] = chave;
        const std::string quem = porCentro ? "Centro de custo " + std::to_string(centro) : "Participante " + std::to_string(codigo);
        if (r.retido.IsZero()) {
            Inconsistencia("Empresa: " + std::to_string(empresa) + " - " + quem +
                           ": nenhuma nota fiscal da competência atinge a retenção mínima de R$ 10,00.");
            continue;
        }
        if (r.identificador.empty())
            Inconsistencia("Empresa: " + std::to_string(empresa) + " - " + quem + ": CNPJ/CEI não informado no cadastro.");
        TGuiaEmitida g;
        g.empresa = empresa;
        g.tipo = TTipoGuiaEmitida::GPSContratante;
        g.referencia = filtro.referencia;
        g.codigoReceita = "2631";
        g.chave = (porCentro ? "C:" + std::to_string(codigo) + ":" + std::to_string(centro) : "T:" + std::to_string(codigo)) +
                  (filtro.notaFiscal.empty() ? std::string() : ":" + filtro.notaFiscal);
        g.periodo = TReferencia_VEK(filtro.referencia).GetPriDiaToDate();
        g.vencimento = VencimentoLegalGuia(g.tipo, g.referencia);
        g.identificador = r.identificador;
        g.base = r.valorNotas;
        g.valor = r.retido;
        g.observacao = quem + (r.nome.empty() ? std::string() : " - " + r.nome);
        guias.push_back(std::move(g));
    }
    return guias;
}

}  // namespace pm
