#pragma once
#include <optional>
#include <string>

#include "platform/core/Currency.h"
#include "platform/db/DbValue.h"

#include "platform/paycontrols/autonomo/TLancamentoServico.h"

namespace pm {

class DbContext;
class IListaProblemas;
class TComponent;

// Reads the service entries of the contributors (KPX_BASE_TSERVTERC).
class TLancamentoServicoMGR {
public:
    explicit TLancamentoServicoMGR(DbContext& db) : db_(db) {}

    // The entry of company, contributor and service; nullopt when there is none.
    std::optional<TLancamentoServico> getDadosServico(int empresa, int terceiro, int servico) const;
    // The columns of an entry after its key (BDCODEMP, BDCODTER, BDCODSERV) and the entry of a row
    // that selected the key and then them.
    static constexpr const char* kColunasServico =
        "BDCODEMP, BDCODTER, BDCODSERV, BDNRDOC, BDDATASERV, BDHORASERV, BDDATAPAGSERV, BDVALORSERV, BDCODTPCC, BDCODTIPOSERV, "
        "BDPERCISS, BDDATACONTABILIZACAO";
    static TLancamentoServico Servico(const DbRow& linha);
    // The service date; empty when a key is missing or there is no entry.
    TDateTime_VEK Select_Servico(int empresa, int terceiro, int servico) const;
    TDateTime_VEK getDataPagamentoServico(int empresa, int terceiro, int servico) const;
    // The texts of the service panels: "Serviço 3 - Documento 123" style description.
    static std::string Descricao(const TLancamentoServico& servico);

    // The next service code of the contributor at the company (`passo` after the highest one).
    int GetChaveServicoTerc_Integracao(int empresa, int terceiro, int passo) const;
    // The issued tax guide (DARF) that holds the service, when one does.
    struct TDarfServico {
        int imposto = 0;
        std::string descricaoImposto;
        int referencia = 0;  // YYYYMM
        Currency valor;
    };
    std::optional<TDarfServico> DarfEmitido(int empresa, int terceiro, int servico) const;
    // The ISS rate a new service suggests: its municipal activity's (`atividade` > 0), else the
    // company's general rate; nullopt when the register has none.
    std::optional<Currency> SugestaoIss(int empresa, int atividade) const;
    // The contributor's register is marked inactive.
    bool TerceiroInativo(int terceiro) const;
    // After a service is stored for a centre/taker: the taker's eSocial lotação, and the
    // establishment of the branch it stands for (TEventosTabelaTomador), once each.
    void GeraEventoLotacao(TComponent* owner, int empresa, int plano, int tomador, TDateTime_VEK data,
                           IListaProblemas& lista) const;
    void GeraEventoEstab(TComponent* owner, int empresa, int plano, int tomador, TDateTime_VEK pagamento,
                         IListaProblemas& lista) const;

    // Entry type of the rows typed on the services screen, and of those the fiscal bookkeeping sends.
    static constexpr int kTipoDigitado = 201;
    static constexpr int kTipoIntegracaoFiscal = 100;

private:
    DbContext& db_;
};

}  // namespace pm
